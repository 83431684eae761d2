#include "cad/entities/BasicEntity.h"

#include "cad/Database.h"
#include "cad/SymbolTable.h"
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

namespace {

// Walks the declared fields and checks the references among them.
class ReferenceCheck : public FieldVisitor {
public:
    explicit ReferenceCheck(const Entity& entity) : m_entity(entity) {}
    bool holds() const { return m_holds; }

    void subclass(const char*) override {}
    void point(short, geom::Point3d&) override {}
    void point2d(short, geom::Point2d&) override {}
    void vector(short, geom::Vector3d&) override {}
    void real(short, double&) override {}
    void int16(short, std::int16_t&) override {}
    void text(short, std::string&) override {}
    void recordName(short, ObjectId& record, TableOf table) override {
        const DbObject* object = objectIn(record);
        const Database* db = m_entity.database();
        if (!record.isNull() &&
            (!db || !rxCast<SymbolTableRecord>(object) || object->ownerId() != (db->*table)()))
            m_holds = false;
    }
    void scale(short, Scale3d&) override {}
    void group(std::size_t count, const std::function<void(std::size_t)>&,
               const std::function<void(std::size_t)>& element) override {
        for (std::size_t i = 0; i < count; ++i)
            element(i);
    }
    void ownedIds(std::vector<ObjectId>& ids) override {
        if (!ownsAll(m_entity, ids, Entity::desc()))
            m_holds = false;
    }
    void derived(short, int) override {}

private:
    const Entity& m_entity;
    bool m_holds = true;
};

} // namespace

bool BasicEntity::referencesHold() const {
    if (!Entity::referencesHold())
        return false;
    ReferenceCheck check(*this);
    const_cast<BasicEntity*>(this)->fields(check);
    return check.holds();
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
