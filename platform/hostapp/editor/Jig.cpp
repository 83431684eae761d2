/*
 * Runs a drag on the host's one input stream and keeps the graphics each sample showed. drag()
 * resets the per-drag state, then calls the derived sampler() once per answer; a Normal sample
 * that update() accepts is drawn into a frame, any status other than Normal or NoChange ends the
 * drag, and a click, which acquirePoint marks, ends it with Normal. acquirePoint reads one answer
 * and tells a sample from a click by its leading mark. It sends a lone number to the focal
 * dimension and otherwise tries the armed keywords. The frames sit in one static list shared by
 * every jig.
 */
#include "hostapp/editor/Jig.h"

#include "cad/Entity.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/TypedAnswer.h"
#include "shared/Blanks.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

namespace cad {

namespace {

// Marks an answer as a cursor position passing by rather than a click.
constexpr char kSampleMark = '~';

// One list for the process; each drag clears it before it samples, so it holds only the frames of
// the drag that ran last.
std::vector<shared::RecordedGraphics>& frames() {
    static std::vector<shared::RecordedGraphics> kept;
    return kept;
}

} // namespace

const std::vector<shared::RecordedGraphics>& Jig::lastDragFrames() {
    return frames();
}

Jig::DragStatus Jig::drag() {
    frames().clear();
    m_keyword.clear();
    m_showPrompt = true;
    // With no last point, the first sample of a drag is never reported as NoChange.
    m_hasLastPoint = false;
    for (;;) {
        // Reset before each sample so that only a click in this very answer ends the loop; a
        // sampler that never calls acquirePoint never sets it.
        m_clicked = false;
        const DragStatus status = sampler();
        if (status == DragStatus::Normal && update())
            recordFrame();
        if (status != DragStatus::Normal && status != DragStatus::NoChange)
            return status;
        // A click at the point of the last sample comes back as NoChange, so the drag ends Normal
        // without calling update or recording one more frame.
        if (m_clicked)
            return DragStatus::Normal;
    }
}

DimDataArray* Jig::dimData(double) {
    return nullptr;
}

Status Jig::setDimValue(const DimData*, double) {
    return Status::NotImplemented;
}

void Jig::recordFrame() {
    const Entity* shown = entity();
    if (!shown)
        return;
    GraphicsRecorder recorder;
    recorder.geometry().draw(*shown);
    // Dimensions are drawn after the entity, in array order; null entries, entries without a
    // dimension entity and invisible ones are left out.
    if (const DimDataArray* dimensions = dimData(1.0))
        for (const DimData* each : *dimensions)
            if (each && each->dimension() && !each->isDimInvisible())
                recorder.geometry().draw(*each->dimension());
    frames().push_back(recorder.takeGraphics());
}

const DimData* Jig::focalDimension() {
    const DimDataArray* dimensions = dimData(1.0);
    if (!dimensions)
        return nullptr;
    for (const DimData* each : *dimensions)
        if (each && each->isDimFocal() && each->isDimEditable() && !each->isDimInvisible())
            return each;
    return nullptr;
}

Jig::DragStatus Jig::acquirePoint(geom::Point3d& point) {
    for (;;) {
        // The prompt goes with the first ask and with the ask after a rejected answer; every other
        // ask shows an empty prompt.
        const PromptAnswer answer = Editor::instance().ask(m_showPrompt ? std::string_view(m_prompt) : "");
        m_showPrompt = false;
        if (answer.cancelled)
            return DragStatus::Cancel;
        const std::string_view text = shared::trimBlanks(answer.text);
        // Without NullResponseAccepted an empty answer matches no point, number or keyword, so it
        // gets the error message and is asked again.
        if (text.empty() && (m_controls & NullResponseAccepted))
            return DragStatus::Null;
        // "~3,4" moves the cursor to (3,4) without ending the drag; "3,4" clicks there.
        const bool sample = !text.empty() && text.front() == kSampleMark;
        if (const auto typed = readTypedPoint(sample ? text.substr(1) : text)) {
            geom::Point3d user = *typed;
            // Z is dropped in user coordinates, before translating, so the point lies in the XY
            // plane of the user coordinate system.
            if (!(m_controls & Accept3dCoordinates))
                user.z = 0;
            geom::Point3d world;
            translateCoords(user, kUserCoords, kWorldCoords, false, world);
            const bool unmoved = m_hasLastPoint && world.isEqualTo(m_lastPoint);
            m_hasLastPoint = true;
            m_lastPoint = world;
            m_clicked = !sample;
            point = world;
            return unmoved ? DragStatus::NoChange : DragStatus::Normal;
        }
        // A value typed into the focal dimension; the drag shows what it made of it and asks on.
        if (const auto value = sample ? std::nullopt : readTypedReal(text)) {
            if (const DimData* focal = focalDimension()) {
                if (setDimValue(focal, *value) == Status::Ok) {
                    if (update())
                        recordFrame();
                    // Accepted values loop on without returning and without showing the prompt
                    // again; any frame recorded here is kept among the sample frames.
                    continue;
                }
                shared::CommandLine::instance().print("\nValue not accepted.");
                m_showPrompt = true;
                continue;
            }
        }
        if (const std::string* keyword = sample ? nullptr : m_keywords.match(text)) {
            m_keyword = *keyword;
            return DragStatus::Keyword;
        }
        shared::CommandLine::instance().print(m_keywords.empty() ? "\nInvalid point."
                                                                 : "\nPoint or option keyword required.");
        m_showPrompt = true;
    }
}

namespace {

// A host reset empties the frames, so lastDragFrames is empty until the next drag; nothing is
// snapshotted.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "jig frames",
    .order = 47,
    .reset = [] { frames().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
