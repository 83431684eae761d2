#include "cad/HandleIds.h"

#include "cad/Database.h"

namespace cad {

bool isErasedWithOwner(const DbObject& object) {
    for (const DbObject* at = &object; at; at = objectIn(at->ownerId()))
        if (at->isErased())
            return true;
    return false;
}

std::uint64_t HandleIds::idToNumber(ObjectId id, IdKind) {
    return !id.isValid() || id.database() != &m_db || isErasedWithOwner(*objectIn(id)) ? 0
                                                                                       : id.handle().value();
}

ObjectId HandleIds::numberToId(std::uint64_t number) {
    ObjectId id;
    if (number != 0)
        m_db.getObjectId(id, Handle(number), true);
    return id;
}

} // namespace cad
