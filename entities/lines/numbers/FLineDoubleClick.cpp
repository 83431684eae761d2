/*
 * Connects double-click editing to the two line classes. attach() creates one edit object per
 * class and registers it on the class description under the double-click protocol. startEdit()
 * then opens the line's dialog through FNUMLineData or FRoomLineData, and detach() unregisters and
 * frees the object.
 */
#include "entities/lines/numbers/FLineDoubleClick.h"

#include "entities/lines/numbers/FLabelLineData.h"

#include "cad/Entity.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"

#include <memory>

namespace {

// Runs the line's dialog outside a command, so the current document is locked for write around it.
template <class LineData> class LineDoubleClickEdit : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d) override {
        cad::DocumentManager& documents = cad::DocumentManager::instance();
        cad::Document* document = documents.currentDocument();
        // The id is taken and the entity closed before the dialog, because show() opens the same
        // line again for write.
        const cad::ObjectId id = entity->objectId();
        entity->close();
        documents.lockDocument(document, cad::DocLockMode::Write, {}, {}, true);
        LineData data;
        data.show(id);
        documents.unlockDocument(document);
        // The pick-first selection is emptied after the dialog.
        cad::SelectionSets::instance().setPickFirst({});
    }
    void finishEdit() override {}
};

class FNUMLineDbDoubleClickEdit : public LineDoubleClickEdit<FNUMLineData> {};
class FRoomLineDbDoubleClickEdit : public LineDoubleClickEdit<FRoomLineData> {};

std::unique_ptr<FNUMLineDbDoubleClickEdit> numberEdit;
std::unique_ptr<FRoomLineDbDoubleClickEdit> roomEdit;

template <class Line, class Edit> void attach(std::unique_ptr<Edit>& edit) {
    // Does nothing when the edit already exists or the class has no description, so repeated calls
    // register only one object.
    if (edit || !Line::desc())
        return;
    edit = std::make_unique<Edit>();
    Line::desc()->addX(cad::DoubleClickEdit::desc(), edit.get());
}

template <class Line, class Edit> void detach(std::unique_ptr<Edit>& edit) {
    // The extension is removed before the object is freed, so the class never points at a deleted
    // edit; the object is freed even when the description is gone.
    if (edit && Line::desc())
        Line::desc()->delX(cad::DoubleClickEdit::desc());
    edit.reset();
}

} // namespace

void attachNumberLineDoubleClick() {
    attach<FNUMLine>(numberEdit);
}

void detachNumberLineDoubleClick() {
    detach<FNUMLine>(numberEdit);
}

void attachRoomLineDoubleClick() {
    attach<FRoomLine>(roomEdit);
}

void detachRoomLineDoubleClick() {
    detach<FRoomLine>(roomEdit);
}
