#include "app/core/DblClkFilter.h"

#include "app/core/EntityTags.h"

#include "toolkit/FSsget.h"

#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"
#include "ui/controls/Cursor.h"
#include "ui/frame/MessageFilters.h"

namespace {

// Whether the filter is among the host's filters.
bool registered = false;
FrameEditors editors;

// The host's point selection at the world point under the cursor: a selection set holding the
// entity a pick with the mouse finds there (over the pixel and the pick box around it, however many
// drawing units they span), freed when the object goes, whichever way the filter leaves.
class PointSelection {
public:
    explicit PointSelection(const geom::Point3d& world) {
        cad::Database* db = cad::DocumentManager::instance().workingDatabase();
        const cad::ObjectId picked =
            db ? cad::pickEntityAt(*db, world, cad::pointerPickAperture()) : cad::ObjectId();
        if (!picked.isNull() && cad::SelectionSets::instance().add(picked, 0, m_set) == cad::RTNORM)
            FSsget::SS2Array(m_set, m_entities);
    }
    ~PointSelection() {
        if (m_set != 0)
            cad::SelectionSets::instance().free(m_set);
    }
    PointSelection(const PointSelection&) = delete;
    PointSelection& operator=(const PointSelection&) = delete;

    const cad::ObjectIdArray& entities() const { return m_entities; }

private:
    cad::SelectionSetName m_set = 0;
    cad::ObjectIdArray m_entities;
};

// The current document locked for write, as a user's edit outside a command needs it; the lock is
// given back when the object goes, and only when it was had.
class CurrentDocumentLock {
public:
    CurrentDocumentLock() : m_document(cad::DocumentManager::instance().currentDocument()) {
        m_locked = m_document && cad::DocumentManager::instance().lockDocument(
                                     m_document, cad::DocLockMode::Write, {}, {}, true) == cad::Status::Ok;
    }
    ~CurrentDocumentLock() {
        if (m_locked)
            cad::DocumentManager::instance().unlockDocument(m_document);
    }
    CurrentDocumentLock(const CurrentDocumentLock&) = delete;
    CurrentDocumentLock& operator=(const CurrentDocumentLock&) = delete;

    bool locked() const { return m_locked; }

private:
    cad::Document* m_document;
    bool m_locked = false;
};

using FrameEditor = void (*)(cad::ObjectId);

// The place of the entity's editor among the editors: the frame attribute editor's for a drawing
// frame (also one tagged as a count frame), the count-frame editor's for a count frame; null for
// any other entity.
const FrameEditor* editorOf(cad::ObjectId entity) {
    if (GetEntType(entity) == kDrawingFrameType)
        return &editors.drawingFrame;
    if (IsCountFrame(entity))
        return &editors.countFrame;
    return nullptr;
}

} // namespace

FrameEditors& DblClkEditors() {
    return editors;
}

void RegisterDblClkFilter() {
    if (registered)
        return;
    if (ui::addMessageFilter(&DblClkFilter))
        registered = true;
    else
        shared::CommandLine::instance().print("Can't register Windows Msg hook - Lower->upper\n");
}

void RemoveDblClkFilter() {
    editors = {};
    if (!registered)
        return;
    // Cleared once the filter is out, so that a start-up after this one adds it again even when
    // the module stayed mapped in between.
    if (ui::removeMessageFilter(&DblClkFilter))
        registered = false;
    else
        shared::CommandLine::instance().print("Can't RemoveHook Windows Msg hook - Lower->upper\n");
}

bool DblClkFilter(ui::Message* message) {
    if (message->id != ui::WmLButtonDblClk || !cad::isDrawingView(message->window))
        return false;
    ui::Window* view = cad::currentDrawingView();
    geom::Point3d world;
    if (!view || !cad::pixelToWorld(view->screenToClient(ui::cursorPos()), world))
        return false;
    const PointSelection selection(world);
    for (const cad::ObjectId entity : selection.entities()) {
        const FrameEditor* editor = editorOf(entity);
        if (!editor)
            continue;
        const FrameEditor edit = *editor;
        if (!edit)
            return false;
        const CurrentDocumentLock lock;
        if (!lock.locked())
            return false;
        edit(entity);
        return true;
    }
    return false;
}
