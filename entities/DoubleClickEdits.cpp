/*
 * Runs a caller's dialog on an entity that is already open. The dialog runs inside a document
 * lock, a write upgrade and a close, and afterwards the pick-first set is cleared and the display
 * refreshed.
 */
#include "entities/DoubleClickEdits.h"

#include "hostapp/display/DisplayRequests.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

namespace pardel {

void RunDialogOnEntity(cad::Entity* entity, const std::function<void()>& dialog) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.currentDocument();
    const bool locked = documents.lockDocument(document) == cad::Status::Ok;
    // When the upgrade fails, the entity is left open as the caller had it; it is not closed here.
    if (entity->upgradeOpen() != cad::Status::Ok) {
        shared::CommandLine::instance().print("Error: Could Not open AcDbCircle Object");
        if (locked)
            documents.unlockDocument(document);
        return;
    }
    dialog();
    entity->close();
    if (locked)
        documents.unlockDocument(document);
    cad::SelectionSets::instance().setPickFirst({});
    cad::flushGraphics();
    cad::updateDisplay();
}

} // namespace pardel
