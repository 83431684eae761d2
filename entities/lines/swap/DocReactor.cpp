/*
 * Brings the module's drawings back to their custom-entity form when a document is created and
 * after a paste. RebuildMarkedEntities works on the working database under a LayerUnlockScope and
 * an AnonymousBlockSweep: it first upgrades older leaders and equipment references, then calls
 * each swapped family's restore on every INSERT carrying that family's mark. Writable documents
 * also lose orphaned configuration records. The reactor owns one FDbReactor per database it
 * attached and remembers that database, so the destructor can detach the reactor where the
 * database still lives.
 */
#include "entities/lines/swap/DocReactor.h"

#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/OldClassUpgrades.h"
#include "entities/lines/swap/SwapSupport.h"
#include "entities/lines/swap/SwappedClasses.h"
#include "entities/trays/equipref/FCRef.h"
#include "entities/trays/trayline/FNQJRegistry.h"

#include "cad/Database.h"
#include "hostapp/session/DocumentManager.h"

#include <algorithm>

namespace pardel {

namespace {

std::unique_ptr<DocReactor>& theReactor() {
    static std::unique_ptr<DocReactor> reactor;
    return reactor;
}

// Converts every entity the selection gives.
void convertEach(const std::vector<cad::ObjectId>& selected, cad::ObjectId (*convert)(cad::ObjectId)) {
    // Results are ignored: an entity that fails to convert simply stays as it is.
    for (cad::ObjectId id : selected)
        convert(id);
}

} // namespace

DocReactor::DocReactor() = default;

DocReactor::~DocReactor() {
    // Databases that are no longer live are skipped, so no call is made through a pointer to a
    // closed drawing.
    for (auto& [reactor, db] : m_dbReactors)
        if (cad::Database::isLive(db))
            db->removeReactor(reactor.get());
}

void DocReactor::documentCreated(cad::Document* document) {
    // The rebuild works on the document manager's working database, while the cleanup below uses
    // the document passed in.
    RebuildMarkedEntities();
    if (document && document->database() && !document->isReadOnly())
        eraseOrphanedConfigurationRecords(*document->database());
}

void DocReactor::AttachDbReactor(cad::Database* db) {
    // A linear search by database pointer keeps it to one reactor per drawing.
    if (!db || std::ranges::any_of(m_dbReactors, [db](const auto& pair) { return pair.second == db; }))
        return;
    auto reactor = std::make_unique<FDbReactor>();
    // Added to the database before being stored; the unique_ptr in the list keeps it alive until
    // the destructor removes it.
    db->addReactor(reactor.get());
    m_dbReactors.emplace_back(std::move(reactor), db);
}

void DocReactor::RebuildMarkedEntities() {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    const cad::Document* current = documents.currentDocument();
    cad::Database* db = documents.workingDatabase();
    if ((current && current->isReadOnly()) || !db)
        return;
    // Both scopes last to the end of the function, so layers get their flags back only after every
    // conversion.
    LayerUnlockScope scope;
    AnonymousBlockSweep sweep;
    // The upgrades of older classes run before the family restores.
    convertEach(selectWholeDrawing(FCLeader::kDxfName), &UpgradeOldLeader);
    convertEach(selectWholeDrawing(FCRef::kDxfName), &UpgradeOldReference);
    for (const Family* family : swappedFamilies())
        convertEach(selectWholeDrawing("INSERT", family->swap.mark), family->swap.restore);
}

void attachDocReactor() {
    if (theReactor())
        return;
    theReactor() = std::make_unique<DocReactor>();
    // Only the database working at attach time gets a reactor here.
    theReactor()->AttachDbReactor(cad::DocumentManager::instance().workingDatabase());
    cad::DocumentManager::instance().addReactor(theReactor().get());
}

void detachDocReactor() {
    if (!theReactor())
        return;
    cad::DocumentManager::instance().removeReactor(theReactor().get());
    // The reactor, and with it its database reactors, is destroyed before the registry they fill.
    theReactor().reset();
    FNQJRegistry::destroy();
}

} // namespace pardel
