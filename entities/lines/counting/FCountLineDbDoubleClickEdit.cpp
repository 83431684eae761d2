/*
 * Opens the counting line's edit dialog when a counting line is double-clicked, and attaches or
 * detaches that handler for the counting line's class.
 */
#include "entities/lines/counting/FCountLineDbDoubleClickEdit.h"

#include "entities/DoubleClickEdits.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/counting/FCountLineData.h"

#include "cad/Entity.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"

void FCountLineDbDoubleClickEdit::startEdit(cad::Entity* entity, geom::Point3d) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.currentDocument();
    const cad::ObjectId id = entity->objectId();
    // Only the id is kept past this point; the entity is closed before the dialog runs.
    entity->close();
    const bool locked = documents.lockDocument(document) == cad::Status::Ok;
    FCountLineData().show(id);
    // The unlock runs only when the lock succeeded; the dialog runs either way.
    if (locked)
        documents.unlockDocument(document);
    cad::SelectionSets::instance().setPickFirst({});
}

void FCountLineDbDoubleClickEdit::attach() {
    pardel::attachDoubleClickEdit<FCountLine, FCountLineDbDoubleClickEdit>();
}

void FCountLineDbDoubleClickEdit::detach() {
    pardel::detachDoubleClickEdit<FCountLine>();
}
