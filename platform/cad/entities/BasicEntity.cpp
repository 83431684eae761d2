#include "cad/entities/BasicEntity.h"

#include "cad/FieldListReading.h"

namespace cad {

CAD_RX_DEFINE_ABSTRACT(BasicEntity, Entity, "")

Status BasicEntity::setFieldsFromList(const ResBuf* list) {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    FieldListReader reader(list, database());
    fields(reader);
    return reader.status() != Status::Ok ? reader.status() : settleFields();
}

Status BasicEntity::firstFailure(std::initializer_list<Status> statuses) {
    for (Status status : statuses)
        if (status != Status::Ok)
            return status;
    return Status::Ok;
}

Status BasicEntity::assignFlag(std::int16_t& flags, std::int16_t bit, bool on) {
    return assign(flags, static_cast<std::int16_t>(on ? flags | bit : flags & ~bit));
}

Status BasicEntity::assignNormal(geom::Vector3d& field, const geom::Vector3d& normal) {
    return assign(field, normal.normal(), !normal.isZeroLength());
}

} // namespace cad
