#include "cad/entities/BasicEntity.h"

#include "cad/entities/FieldFiling.h"
#include "cad/entities/FieldListReading.h"
#include "cad/entities/FieldListing.h"

namespace cad {

CAD_RX_DEFINE_ABSTRACT(BasicEntity, Entity, "")

// The writing visitors only read through the references the declaration hands them, so one
// non-const declaration serves the const writers too.

Status BasicEntity::dwgOutFields(DwgFiler& filer) const {
    const Status status = Entity::dwgOutFields(filer);
    if (status != Status::Ok)
        return status;
    FieldFilerOut out(filer);
    const_cast<BasicEntity*>(this)->fields(out);
    return filer.status();
}

Status BasicEntity::dwgInFields(DwgFiler& filer) {
    const Status status = Entity::dwgInFields(filer);
    if (status != Status::Ok)
        return status;
    FieldFilerIn in(filer);
    fields(in);
    return filer.status();
}

ResBuf* BasicEntity::entityList(bool withXData) const {
    ResBuf* list = Entity::entityList(false);
    ResBuf* tail = lastRb(list);
    FieldListWriter writer(tail);
    const_cast<BasicEntity*>(this)->fields(writer);
    if (withXData)
        appendXDataSection(tail);
    return list;
}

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
