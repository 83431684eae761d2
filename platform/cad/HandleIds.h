#pragma once
// Ids as a drawing file carries them: by their handles inside one database. Ids of other
// databases, and of objects that are not written (erased ones and what they own), go out as null:
// a reader could not find them.

#include "cad/Filer.h"

namespace cad {

class Database;
class DbObject;

// True when the object or an owner up its chain is erased. A written drawing leaves such objects
// out: what an erased object owns (an erased entity's extension dictionary and its records, an
// erased block's entities) goes with it, and nothing in the file is left without its owner.
bool isErasedWithOwner(const DbObject& object);
// Whether a file written of the drawing holds the object the id names: an object of that drawing
// that is not erased with its owner. References to anything else go out null.
bool isWrittenWith(ObjectId id, const Database& db);

class HandleIds : public IdTranslator {
public:
    explicit HandleIds(Database& db) : m_db(db) {}
    std::uint64_t idToNumber(ObjectId id, IdKind) override;
    ObjectId numberToId(std::uint64_t number) override;

private:
    Database& m_db;
};

} // namespace cad
