#pragma once
// A drag: an entity that follows the cursor until the user clicks a point, presses Enter, types a
// keyword or cancels. A program derives its jig from Jig: `sampler` acquires the next cursor
// position (acquirePoint), `update` brings the jig's state up to date with it, and `entity` is
// what is drawn after each sample. drag() runs the loop on the one ordered input stream: "~x,y"
// moves the cursor there (a sample), a plain point "x,y" clicks there (the last sample, accepted);
// see host/cadhost/README.md. The graphics each sample shows (the entity, then the visible
// dimensions of the jig's dimension data) are recorded through world draw and kept as the frames
// of the last drag, so a caller can see what a user saw. A number typed alone goes to the focal
// editable dimension through setDimValue, and the drag asks on.

#include "cad/Status.h"
#include "geom/Point3d.h"
#include "hostapp/editor/DimData.h"
#include "hostapp/editor/KeywordList.h"
#include "shared/RecordedGraphics.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

class Entity;

class Jig {
public:
    enum class DragStatus {
        Normal,   // a point was acquired (from sampler) or clicked (from drag)
        NoChange, // the cursor is where it was: nothing to update or draw
        Null,     // Enter, where the jig accepts it
        Keyword,  // an armed keyword; keyword() tells which
        Cancel,   // escape, or the end of the input
    };

    // The input controls a sampler sets before it acquires; the host's values, combined with |.
    // Other bits are accepted and have no effect.
    enum UserInputControls : int {
        NullResponseAccepted = 2,  // Enter ends the drag (Null); without it Enter asks again
        Accept3dCoordinates = 128, // a typed z is kept; without it points lie in the XY plane of
                                   // the user coordinate system
    };

    virtual ~Jig() = default;

    // Runs the drag: Normal once a point is clicked, else how it ended.
    DragStatus drag();

    // The graphics shown after each sample of the drag that ran last, the first sample first.
    static const std::vector<shared::RecordedGraphics>& lastDragFrames();

    // Printed when the drag starts, and again after an answer it cannot take.
    void setDispPrompt(std::string_view prompt) { m_prompt = prompt; }
    // Keywords the drag takes (blank-separated, as for a prompt's keywords).
    void setKeywordList(std::string_view keywords) { m_keywords = KeywordList(keywords); }
    void setUserInputControls(int controls) { m_controls = controls; }
    // The keyword, as armed, that ended the drag with Keyword.
    const std::string& keyword() const { return m_keyword; }

protected:
    // Acquires the next position, updates the jig's state and returns how; called by drag() for
    // every answer. Statuses other than Normal and NoChange end the drag.
    virtual DragStatus sampler() = 0;
    // Brings the drawn state up to date with the last sample; true when the entity is to be drawn.
    virtual bool update() = 0;
    virtual const Entity* entity() const = 0;
    // The dimensions the drag shows with the entity; null or empty for none. The jig keeps them.
    // The scale is the size of a pixel in drawing units (fixed at 1: no screen).
    virtual DimDataArray* dimData(double dimScale);
    // A value typed into a dimension of dimData; the default takes none (NotImplemented).
    virtual Status setDimValue(const DimData* dimData, double value);

    // Takes the next answer as a cursor position in world coordinates: Normal for a new one,
    // NoChange when it is where the last one was.
    DragStatus acquirePoint(geom::Point3d& point);

private:
    // Records what the jig shows now as a frame of the drag.
    void recordFrame();
    // The editable focal dimension a typed value goes to; null when none is.
    const DimData* focalDimension();

    std::string m_prompt;
    KeywordList m_keywords;
    int m_controls = 0;
    std::string m_keyword;
    // Whether the answer last acquired was a click, which ends the drag.
    bool m_clicked = false;
    bool m_hasLastPoint = false;
    geom::Point3d m_lastPoint;
    // Whether the next answer is asked with the prompt.
    bool m_showPrompt = true;
};

} // namespace cad
