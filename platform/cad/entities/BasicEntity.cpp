/*
 * Implements the helpers shared by basic entities: applying an entity list through fields() and
 * settleFields, assigning flag bits and normals, and checking grip-move indices.
 */
#include "cad/entities/BasicEntity.h"

#include "cad/FieldListReading.h"

#include <algorithm>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(BasicEntity, Entity, "")

Status BasicEntity::setFieldsFromList(const ResBuf* list) {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    FieldListReader reader(list, database());
    fields(reader);
    // A reader failure is returned before settleFields runs, so the kind's rules only see a
    // complete read.
    return reader.status() != Status::Ok ? reader.status() : settleFields();
}

Status BasicEntity::firstFailure(std::initializer_list<Status> statuses) {
    for (Status status : statuses)
        if (status != Status::Ok)
            return status;
    return Status::Ok;
}

Status BasicEntity::assignFlag(std::int16_t& flags, std::int16_t bit, bool on) {
    // Example: flags 5 with bit 2 on gives 7, and with bit 4 off gives 1. The cast is needed
    // because the bit operators yield int.
    return assign(flags, static_cast<std::int16_t>(on ? flags | bit : flags & ~bit));
}

Status BasicEntity::checkGripMove(const std::vector<int>& indices, std::size_t count) const {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    // An empty list passes; each index must lie in [0, count).
    for (int index : indices)
        if (index < 0 || static_cast<std::size_t>(index) >= count)
            return Status::InvalidIndex;
    return Status::Ok;
}

bool BasicEntity::listsGrip(const std::vector<int>& indices, int grip) {
    return std::find(indices.begin(), indices.end(), grip) != indices.end();
}

Status BasicEntity::assignNormal(geom::Vector3d& field, const geom::Vector3d& normal) {
    return assign(field, normal.normal(), !normal.isZeroLength());
}

} // namespace cad
