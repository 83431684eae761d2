/*
 * Translates ids to drawing-file numbers by their handles and back; an id the file will not hold
 * goes out as 0, and 0 reads back as a default id.
 */
#include "cad/HandleIds.h"

#include "cad/Database.h"

namespace cad {

bool isErasedWithOwner(const DbObject& object) {
    // Follows owners through objectIn until it gives null, so an erased owner at any height
    // counts.
    for (const DbObject* at = &object; at; at = objectIn(at->ownerId()))
        if (at->isErased())
            return true;
    return false;
}

bool isWrittenWith(ObjectId id, const Database& db) {
    return id.isValid() && id.database() == &db && !isErasedWithOwner(*objectIn(id));
}

std::uint64_t HandleIds::idToNumber(ObjectId id, IdKind) {
    return isWrittenWith(id, m_db) ? id.handle().value() : 0;
}

ObjectId HandleIds::numberToId(std::uint64_t number) {
    ObjectId id;
    if (number != 0)
        m_db.getObjectId(id, Handle(number), true);
    return id;
}

} // namespace cad
