/*
 * Keeps one process-wide registry whose records pair a database pointer with a growing list of
 * entries and a map from object id to list position; the map alone decides which entries are
 * reachable. FDbReactor feeds it from database notifications, while the Closing reactor and
 * databaseToBeDestroyed drop whole records. Records are found by a linear search over the open
 * drawings.
 */
#include "entities/trays/trayline/FNQJRegistry.h"

#include "entities/trays/trayline/FNQJLine.h"

#include "cad/Database.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/Document.h"
#include "hostapp/session/DocumentManager.h"

#include <algorithm>

namespace {

// Null until instance() first runs and again after destroy(); the next instance() then builds a
// fresh, empty registry.
std::unique_ptr<FNQJRegistry> s_registry;

const cad::Database* workingDatabase() {
    return cad::DocumentManager::instance().workingDatabase();
}

} // namespace

// Forgets a drawing's record when its document closes.
class FNQJRegistry::Closing : public cad::DocManagerReactor {
public:
    explicit Closing(FNQJRegistry& registry) : m_registry(registry) {}
    // A null document is ignored; otherwise the whole record of its database goes, list and index
    // together.
    void documentToBeDestroyed(cad::Document* document) override {
        if (document)
            m_registry.forget(document->database());
    }

private:
    FNQJRegistry& m_registry;
};

FNQJRegistry& FNQJRegistry::instance() {
    if (!s_registry)
        s_registry = std::make_unique<FNQJRegistry>();
    return *s_registry;
}

void FNQJRegistry::destroy() {
    s_registry.reset();
}

// Closing holds a reference to this registry, so it is registered here and removed in the
// destructor; without the removal the document manager could call into a destroyed registry.
FNQJRegistry::FNQJRegistry() : m_closing(std::make_unique<Closing>(*this)) {
    cad::DocumentManager::instance().addReactor(m_closing.get());
}

FNQJRegistry::~FNQJRegistry() {
    cad::DocumentManager::instance().removeReactor(m_closing.get());
}

// Matches by pointer only and returns a pointer into m_records, which a later push_back in add can
// invalidate, so callers use it at once.
FNQJRegistry::Record* FNQJRegistry::find(const cad::Database* db) {
    for (Record& record : m_records)
        if (record.db == db)
            return &record;
    return nullptr;
}

const FNQJRegistry::Record* FNQJRegistry::find(const cad::Database* db) const {
    return const_cast<FNQJRegistry*>(this)->find(db);
}

void FNQJRegistry::add(const cad::Database* db, cad::ObjectId id, const geom::Point3d& start,
                       const geom::Point3d& end) {
    Record* record = find(db);
    if (!record) {
        // A new record starts with an empty list and index and is the vector's last element, so
        // back() is the record just made.
        m_records.push_back({db, {}, {}});
        record = &m_records.back();
    }
    // An id seen again, for instance through objectReAppended, keeps its single entry. A removed
    // id is no longer indexed, so appending it again adds a second list entry.
    if (record->index.contains(id))
        return;
    record->list.push_back({id, start, end});
    // The position is the list's new last slot: after two lines the positions are 0 and 1.
    record->index.emplace(id, record->list.size() - 1);
}

void FNQJRegistry::update(const cad::Database* db, cad::ObjectId id, const geom::Point3d& start,
                          const geom::Point3d& end) {
    Record* record = find(db);
    if (!record)
        return;
    // Lines never added, or already removed, are skipped, so update cannot bring an erased line
    // back.
    const auto it = record->index.find(id);
    if (it == record->index.end())
        return;
    record->list[it->second].start = start;
    record->list[it->second].end = end;
}

void FNQJRegistry::remove(const cad::Database* db, cad::ObjectId id) {
    // Only the index entry goes, so the positions held by other ids stay valid; the list keeps
    // growing for the record's lifetime.
    if (Record* record = find(db))
        record->index.erase(id);
}

std::vector<FNQJRegistry::Entry> FNQJRegistry::entries(const cad::Database* db) const {
    std::vector<Entry> result;
    // Iterating the map gives ascending object-id order, not drawing order; each entry is copied
    // out.
    if (const Record* record = find(db))
        for (const auto& [id, position] : record->index)
            result.push_back(record->list[position]);
    return result;
}

void FNQJRegistry::forget(const cad::Database* db) {
    // Removes every record with this pointer; an unknown pointer does nothing.
    std::erase_if(m_records, [db](const Record& record) { return record.db == db; });
}

// The reported database is ignored: the line is entered under the working database, so a line
// appended to another drawing lands in the working drawing's record.
void FDbReactor::objectAppended(const cad::Database*, const cad::DbObject* object) {
    if (const FNQJLine* line = FNQJLine::cast(object))
        FNQJRegistry::instance().add(workingDatabase(), line->objectId(), line->startPoint(),
                                     line->endPoint());
}

void FDbReactor::objectReAppended(const cad::Database* db, const cad::DbObject* object) {
    objectAppended(db, object);
}

void FDbReactor::objectUnAppended(const cad::Database*, const cad::DbObject* object) {
    if (const FNQJLine* line = FNQJLine::cast(object))
        FNQJRegistry::instance().remove(workingDatabase(), line->objectId());
}

// The erased flag is ignored, so an unerase also goes through remove; an unerased line stays
// unlisted until it is appended again.
void FDbReactor::objectErased(const cad::Database* db, const cad::DbObject* object, bool) {
    objectUnAppended(db, object);
}

// Unlike the other notifications, this one uses the reported database, so the record dropped is
// the one for the drawing going away.
void FDbReactor::databaseToBeDestroyed(const cad::Database* db) {
    FNQJRegistry::instance().forget(db);
}
