#pragma once
// Ids as a drawing file carries them: by their handles inside one database. Ids of other
// databases, and of objects that are not written (erased ones), go out as null: a reader could not
// find them.

#include "cad/Filer.h"

namespace cad {

class Database;

class HandleIds : public IdTranslator {
public:
    explicit HandleIds(Database& db) : m_db(db) {}
    std::uint64_t idToNumber(ObjectId id, IdKind) override;
    ObjectId numberToId(std::uint64_t number) override;

private:
    Database& m_db;
};

} // namespace cad
