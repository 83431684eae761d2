/*
 * Shared by every entity family: the frame a double-click edit runs in, and the attaching and
 * detaching of one edit object per runtime class, stored under the DoubleClickEdit description.
 */
#include "entities/DoubleClickSupport.h"

#include "cad/Entity.h"
#include "cad/graphics/DisplayRequests.h"
#include "cad/selection/SelectionSets.h"
#include "cad/session/DocumentManager.h"
#include "shared/CommandLine.h"

void RunDoubleClickEdit(cad::Entity* entity, bool isKind, const std::function<void()>& edit) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.currentDocument();
    // Only a lock that was had is given back.
    const bool locked = documents.lockDocument(document) == cad::Status::Ok;
    // The order of the tests matters: the entity is dereferenced only when isKind holds and the
    // pointer is non-null. In all three failure cases the entity is left unclosed.
    if (!isKind || !entity || entity->upgradeOpen() != cad::Status::Ok) {
        cad::CommandLine::instance().print("Error: Could Not open AcDbCircle Object");
        if (locked)
            documents.unlockDocument(document);
        return;
    }
    edit();
    entity->close();
    if (locked)
        documents.unlockDocument(document);
    cad::SelectionSets::instance().setPickFirst({});
    cad::flushGraphics();
    cad::updateDisplay();
}

void AttachDoubleClickEdit(cad::RxClass* cls, cad::DoubleClickEdit* (*make)()) {
    // make is called only when the class has no edit yet, so an existing one is never replaced.
    if (cls && !cls->getX(cad::DoubleClickEdit::desc()))
        cls->addX(cad::DoubleClickEdit::desc(), make());
}

void DetachDoubleClickEdit(cad::RxClass* cls) {
    // Whatever delX returns for the description is deleted here.
    if (cls)
        delete cls->delX(cad::DoubleClickEdit::desc());
}
