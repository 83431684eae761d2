// The save swap of the editor reactor: the swapped classes of the working drawing replaced by marked
// references for the write, and built again after it.

#include "entities/lines/swap/CCmdReactor.h"

#include "entities/lines/FCSummaryStamp.h"
#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/SwapSupport.h"
#include "entities/lines/swap/SwappedClasses.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CSysVar.h"

#include <algorithm>
#include <vector>

namespace pardel {

namespace {

bool currentDocumentIsReadOnly() {
    const cad::Document* document = cad::DocumentManager::instance().currentDocument();
    return document && document->isReadOnly();
}

} // namespace

void CCmdReactor::beginSave(cad::Database* db, const std::string& intendedName) {
    if (currentDocumentIsReadOnly())
        return;
    std::string autoSaveFile;
    CSysVar::Get("SAVEFILE", autoSaveFile);
    m_autoSave = autoSaveFile == intendedName;
    if (m_copy || m_autoSave || !db || db != cad::DocumentManager::instance().workingDatabase())
        return;
    SwapOutForSave();
    StampSummaryInfo(db);
}

void CCmdReactor::saveComplete(cad::Database* db, const std::string&) {
    if (currentDocumentIsReadOnly() || !m_save || !db ||
        db != cad::DocumentManager::instance().workingDatabase())
        return;
    RestoreAfterSave();
}

void CCmdReactor::SwapOutForSave() {
    for (auto& list : m_made)
        list.clear();
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return;
    LayerUnlockScope scope;
    const cad::ObjectId currentLayer = db->clayer();
    const auto families = swappedFamilies();
    for (std::size_t slot : swapOrder()) {
        for (cad::ObjectId id : selectWholeDrawing(families[slot]->dxfName)) {
            const cad::ObjectId reference = families[slot]->swap.swapOut(id);
            if (!reference.isNull())
                m_made[slot].push_back(reference);
        }
    }
    db->setClayer(currentLayer);
}

void CCmdReactor::RestoreAfterSave() {
    if (std::ranges::all_of(m_made, [](const auto& made) { return made.empty(); }))
        return;
    LayerUnlockScope scope;
    // The references the swap made and their blocks, erased by the restore: nothing but the undo of
    // this save's command knows them, and it would only erase them again, so they leave the drawing
    // instead of slowing every later save.
    std::vector<cad::ObjectId> made;
    {
        AnonymousBlockSweep sweep;
        const auto families = swappedFamilies();
        for (std::size_t slot = 0; slot < families.size(); ++slot) {
            for (cad::ObjectId reference : m_made[slot]) {
                made.push_back(reference);
                if (cad::ObjectPtr<cad::BlockReference> marked(reference, cad::OpenMode::ForRead); marked)
                    made.push_back(marked->blockTableRecord());
                families[slot]->swap.restore(reference);
            }
            m_made[slot].clear();
        }
    }
    if (cad::Database* db = cad::DocumentManager::instance().workingDatabase())
        db->dropErased(made);
}

} // namespace pardel
