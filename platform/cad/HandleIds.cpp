#include "cad/HandleIds.h"

#include "cad/Database.h"

namespace cad {

std::uint64_t HandleIds::idToNumber(ObjectId id, IdKind) {
    return !id.isValid() || id.isErased() || id.database() != &m_db ? 0 : id.handle().value();
}

ObjectId HandleIds::numberToId(std::uint64_t number) {
    ObjectId id;
    if (number != 0)
        m_db.getObjectId(id, Handle(number), true);
    return id;
}

} // namespace cad
