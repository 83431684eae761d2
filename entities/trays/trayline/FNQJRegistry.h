#pragma once
// The end-point registry of tray lines: per drawing database, the start and end point of every
// tray line the database reactor saw appended, until the line is erased or unerased. One registry
// for the process, made on first use and destroyed when the module unloads. A database is forgotten
// when its drawing closes, so no later database at the same address inherits its entries.

#include "cad/DatabaseReactor.h"
#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <map>
#include <memory>
#include <vector>

namespace cad {
class Database;
}

class FNQJRegistry {
public:
    struct Entry {
        cad::ObjectId id;
        geom::Point3d start;
        geom::Point3d end;
    };

    static FNQJRegistry& instance();
    // Destroys the registry (module unload).
    static void destroy();

    // Creates the database's record when it has none; an id already indexed is left alone.
    void add(const cad::Database* db, cad::ObjectId id, const geom::Point3d& start, const geom::Point3d& end);
    void update(const cad::Database* db, cad::ObjectId id, const geom::Point3d& start,
                const geom::Point3d& end);
    // The entry stays in the record's list but can no longer be reached.
    void remove(const cad::Database* db, cad::ObjectId id);
    // The reachable entries, in index (object id) order.
    std::vector<Entry> entries(const cad::Database* db) const;
    void forget(const cad::Database* db);

    FNQJRegistry();
    ~FNQJRegistry();

private:
    struct Record {
        const cad::Database* db = nullptr;
        std::vector<Entry> list;
        std::map<cad::ObjectId, std::size_t> index;
    };
    Record* find(const cad::Database* db);
    const Record* find(const cad::Database* db) const;

    std::vector<Record> m_records;
    class Closing;
    std::unique_ptr<Closing> m_closing;
};

// The database reactor that enters tray lines appended to the drawing it watches. Every operation
// works on the working drawing's record, not on the database the host reports.
class FDbReactor : public cad::DatabaseReactor {
public:
    void objectAppended(const cad::Database*, const cad::DbObject* object) override;
    void objectUnAppended(const cad::Database*, const cad::DbObject* object) override;
    void objectReAppended(const cad::Database*, const cad::DbObject* object) override;
    void objectErased(const cad::Database*, const cad::DbObject* object, bool erased) override;
    void databaseToBeDestroyed(const cad::Database* db) override;
};
