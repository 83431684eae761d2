/*
 * Reads and writes objects through entity lists, which are chains of ResBuf nodes keyed by DXF
 * group codes. entityListOf opens an object for read, takes its list and appends copies of the
 * chosen applications' extended-data groups behind a -3 marker. modifyFromEntityList opens the
 * named object for write and checks the 0 item against its DXF name. It then sets the common
 * items, a basic entity's own fields and the extended data, restoring a Snapshot of the entity's
 * filed state if any step fails. An object that is not an entity only has its extended data set,
 * without a snapshot.
 */
#include "cad/entities/EntityListAccess.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BasicEntity.h"

#include <algorithm>

namespace cad {

namespace {

// Files ids as they are, so a snapshot read back refers to the very same objects.
// An entity's filed state, taken before a change so that a change refused halfway can be undone.
// A cloning filer keeps every owned id, erased ones included.
class Snapshot {
public:
    // m_ids is declared before m_out, so it is already constructed when the filer is built over
    // it.
    explicit Snapshot(const DbObject& object) : m_out(FilerType::DeepClone, m_ids) {
        object.dwgOutFields(m_out);
    }
    void restore(DbObject& object) {
        // Reads the bytes written at construction back into the object, using the same id table.
        MemoryFiler in(FilerType::DeepClone, m_ids, m_out.bytes());
        object.dwgInFields(in);
    }

private:
    SlotIds m_ids;
    MemoryFiler m_out;
};

bool isText(const ResBuf* rb) {
    return rbStorageOf(rb->restype) == RbStorage::Text;
}
std::string textOf(const ResBuf* rb) {
    // A null string reads as empty.
    return rb->resval.rstring ? rb->resval.rstring : "";
}

// The items before the extended data: the head and the fields.
template <class Visit> Status forEachField(const ResBuf* list, Visit visit) {
    // The walk stops at the -3 marker, so visit never sees extended data, and the first status
    // that is not Ok ends it.
    for (const ResBuf* rb = list; rb && rb->restype != dxf::kXdataStart; rb = rb->rbnext)
        if (const Status status = visit(rb); status != Status::Ok)
            return status;
    return Status::Ok;
}

const ResBuf* extendedDataOf(const ResBuf* list) {
    for (const ResBuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kXdataStart)
            return rb->rbnext;
    return nullptr;
}

Status checkDxfName(const ResBuf* list, const DbObject& object) {
    return forEachField(list, [&object](const ResBuf* rb) {
        // Only a text 0 item that differs from the object's DXF name fails; every other item
        // passes.
        return rb->restype == dxf::kStart && isText(rb) && textOf(rb) != object.dxfName()
                   ? Status::WrongObjectType
                   : Status::Ok;
    });
}

Status modifyEntity(Entity& entity, const ResBuf* list) {
    Status status =
        forEachField(list, [&entity](const ResBuf* rb) { return setCommonEntityItem(entity, rb); });
    if (status != Status::Ok)
        return status;
    // Only basic entities have their kind's fields read from the list; other entities get only the
    // common items.
    if (auto* basic = rxCast<BasicEntity>(&entity))
        status = basic->setFieldsFromList(list);
    return status;
}

} // namespace

Status setCommonEntityItem(Entity& entity, const ResBuf* rb) {
    switch (rb->restype) {
    case dxf::kLayerName:
        return entity.setLayer(textOf(rb));
    case dxf::kLinetypeName:
        return entity.setLinetype(textOf(rb));
    case dxf::kColor:
        return entity.setColorIndex(rb->resval.rint);
    case dxf::kLinetypeScale:
        return entity.setLinetypeScale(rb->resval.rreal);
    case dxf::kLineWeight:
        return entity.setLineWeight(rb->resval.rint);
    case dxf::kVisibility:
        // Only 0 and 1 are accepted: 0 passes true to setVisibility, and 1 passes false.
        if (rb->resval.rint != 0 && rb->resval.rint != 1)
            return Status::InvalidInput;
        entity.setVisibility(rb->resval.rint == 0);
        return Status::Ok;
    default:
        // Other codes are looked up in kAppearanceItems. A match copies the entity's appearance,
        // sets that member from the long value and writes it back. Unmatched codes are ignored.
        for (const AppearanceItem& item : kAppearanceItems)
            if (rb->restype == item.code) {
                EntityAppearance appearance = entity.appearance();
                appearance.*item.field = rb->resval.rlong;
                return entity.setAppearance(appearance);
            }
        return Status::Ok;
    }
}

ResBuf* entityListOf(ObjectId id, const std::vector<std::string>& applications) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    if (!object)
        return nullptr;
    ResBuf* list = object->entityList(false);
    if (applications.empty())
        return list;

    // A "*" entry anywhere among the names keeps every application.
    const bool all = std::ranges::find(applications, "*") != applications.end();
    ResBufPtr xdata(object->xData());
    ResBuf* tail = lastRb(list);
    bool kept = false;
    bool inSection = false;
    for (const ResBuf* rb = xdata.get(); rb; rb = rb->rbnext) {
        // Each application's groups begin with its name item, so kept is decided there and holds
        // for the groups that follow, up to the next name.
        if (rb->restype == dxf::kRegAppName)
            kept = all || std::ranges::find(applications, textOf(rb)) != applications.end();
        if (!kept)
            continue;
        // The -3 marker is added once, before the first kept group, so a list with nothing kept
        // has no marker.
        if (!inSection) {
            tail = tail->rbnext = newRb(dxf::kXdataStart);
            inSection = true;
        }
        tail = tail->rbnext = copyRbNode(rb);
    }
    return list;
}

Status modifyFromEntityList(const ResBuf* list) {
    // The list must begin with the -1 item that names the object.
    if (!list || list->restype != dxf::kEntityName)
        return Status::InvalidInput;
    ObjectPtr<DbObject> object(list->resval.rlname, OpenMode::ForWrite);
    if (!object)
        return object.openStatus();
    if (const Status status = checkDxfName(list, *object); status != Status::Ok)
        return status;

    const ResBuf* xdata = extendedDataOf(list);
    auto* entity = rxCast<Entity>(object.get());
    if (!entity)
        return xdata ? object->setXData(xdata) : Status::Ok;

    // The snapshot is taken before any change, so a failure in the fields or in setXData rolls all
    // of them back.
    Snapshot before(*entity);
    Status status = modifyEntity(*entity, list);
    if (status == Status::Ok && xdata)
        status = entity->setXData(xdata);
    if (status != Status::Ok)
        before.restore(*entity);
    return status;
}

} // namespace cad
