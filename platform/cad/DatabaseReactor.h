#pragma once
// Receives the database's object events. Several reactors sit side by side on one database and are
// told in the order they were added.

namespace cad {

class Database;
class DbObject;

class DatabaseReactor {
public:
    virtual ~DatabaseReactor() = default;
    virtual void objectAppended(const Database*, const DbObject*) {}
    virtual void objectUnAppended(const Database*, const DbObject*) {}
    virtual void objectReAppended(const Database*, const DbObject*) {}
    virtual void objectModified(const Database*, const DbObject*) {}
    // `erased` is false when the object was un-erased.
    virtual void objectErased(const Database*, const DbObject*, bool /*erased*/) {}
    // The database is being destroyed; its objects are still there while the reactors are told.
    virtual void databaseToBeDestroyed(const Database*) {}
};

} // namespace cad
