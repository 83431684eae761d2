// The save swap of the editor reactor: the line classes of the working drawing replaced by marked
// references for the write, and built again after it.

#include "entities/lines/swap/CCmdReactor.h"

#include "entities/lines/FCSummaryStamp.h"
#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/LineSwap.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/RxClass.h"
#include "cad/session/DocumentManager.h"
#include "toolkit/CSysVar.h"

namespace pardel {

namespace {

// The swap's order of the classes; the restore goes in the order of SwappedLine.
constexpr SwappedLine kSwapOrder[] = {SwappedLine::Broadcast, SwappedLine::Tray, SwappedLine::Leader,
                                      SwappedLine::Connection};
constexpr SwappedLine kRestoreOrder[] = {SwappedLine::Tray, SwappedLine::Broadcast, SwappedLine::Leader,
                                         SwappedLine::Connection};

const char* dxfNameOf(SwappedLine kind) {
    switch (kind) {
    case SwappedLine::Tray:
        return "FCQJLINE";
    case SwappedLine::Broadcast:
        return "FCPASLINE";
    case SwappedLine::Leader:
        return "FNCLEADER";
    case SwappedLine::Connection:
        break;
    }
    return "KQGPLINE";
}

// The entities of that DXF type in the model space and every layout of the drawing.
std::vector<cad::ObjectId> selectByType(cad::Database* db, const std::string& dxfName) {
    std::vector<cad::ObjectId> found;
    for (cad::ObjectId id : layoutEntities(db)) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        if (entity && entity->isA()->dxfName() == dxfName)
            found.push_back(id);
    }
    return found;
}

bool currentDocumentIsReadOnly() {
    const cad::Document* document = cad::DocumentManager::instance().currentDocument();
    return document && document->isReadOnly();
}

std::size_t slot(SwappedLine kind) {
    return static_cast<std::size_t>(kind);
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
    if (currentDocumentIsReadOnly() || !m_save || !db || db != cad::DocumentManager::instance().workingDatabase())
        return;
    RestoreAfterSave();
}

void CCmdReactor::SwapOutForSave() {
    for (auto& list : m_found)
        list.clear();
    for (auto& list : m_made)
        list.clear();
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return;
    LayerUnlockScope scope;
    const cad::ObjectId currentLayer = db->clayer();
    for (SwappedLine kind : kSwapOrder) {
        m_found[slot(kind)] = selectByType(db, dxfNameOf(kind));
        for (cad::ObjectId id : m_found[slot(kind)]) {
            const cad::ObjectId reference = SwapOutLine(kind, id);
            if (!reference.isNull())
                m_made[slot(kind)].push_back(reference);
        }
        m_found[slot(kind)].clear();
    }
    db->setClayer(currentLayer);
}

void CCmdReactor::RestoreAfterSave() {
    bool pending = false;
    for (const auto& list : m_made)
        pending = pending || !list.empty();
    if (!pending)
        return;
    LayerUnlockScope scope;
    for (SwappedLine kind : kRestoreOrder) {
        for (cad::ObjectId reference : m_made[slot(kind)]) {
            const cad::ObjectId entity = RestoreLine(kind, reference);
            if (!entity.isNull())
                m_found[slot(kind)].push_back(entity);
        }
        m_made[slot(kind)].clear();
        m_found[slot(kind)].clear();
    }
}

} // namespace pardel
