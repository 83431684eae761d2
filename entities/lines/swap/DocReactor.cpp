#include "entities/lines/swap/DocReactor.h"

#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/LineSwap.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/session/DocumentManager.h"
#include "toolkit/CXData.h"

#include <memory>
#include <vector>

namespace pardel {

namespace {

constexpr SwappedLine kRebuildOrder[] = {SwappedLine::Tray, SwappedLine::Broadcast, SwappedLine::Leader,
                                         SwappedLine::Connection};

// The block references of the model space and every layout that carry the mark.
std::vector<cad::ObjectId> markedReferences(cad::Database* db, const char* mark) {
    std::vector<cad::ObjectId> found;
    for (cad::ObjectId id : layoutEntities(db)) {
        const bool isReference = cad::ObjectPtr<cad::BlockReference>(id, cad::OpenMode::ForRead).get() != nullptr;
        if (isReference && CXData::IsXData(id, mark))
            found.push_back(id);
    }
    return found;
}

std::unique_ptr<DocReactor>& theReactor() {
    static std::unique_ptr<DocReactor> reactor;
    return reactor;
}

} // namespace

void DocReactor::documentCreated(cad::Document*) {
    RebuildMarkedEntities();
}

void DocReactor::RebuildMarkedEntities() {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    const cad::Document* current = documents.currentDocument();
    cad::Database* db = documents.workingDatabase();
    if ((current && current->isReadOnly()) || !db)
        return;
    LayerUnlockScope scope;
    for (SwappedLine kind : kRebuildOrder)
        for (cad::ObjectId reference : markedReferences(db, markOf(kind)))
            RestoreLine(kind, reference);
}

void attachDocReactor() {
    if (theReactor())
        return;
    theReactor() = std::make_unique<DocReactor>();
    cad::DocumentManager::instance().addReactor(theReactor().get());
}

void detachDocReactor() {
    if (!theReactor())
        return;
    cad::DocumentManager::instance().removeReactor(theReactor().get());
    theReactor().reset();
}

} // namespace pardel
