#include "cad/Placeholder.h"

#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE(PlaceholderEntity, Entity, "ACAD_PROXY_ENTITY")
CAD_RX_DEFINE(PlaceholderObject, DbObject, "ACAD_PROXY_OBJECT")

namespace {

// The kept list with the placeholder's current id and owner, and its extended data when asked.
ResBuf* keptList(const DbObject& object, const KeptRecord& kept, bool withXData) {
    ResBuf* head = copyRbChain(kept.entityList.get());
    if (!head)
        return object.DbObject::entityList(withXData);
    for (ResBuf* rb = head; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kEntityName)
            rb->resval.rlname = object.objectId();
    if (withXData) {
        if (ResBuf* xdata = object.xData()) {
            ResBuf* marker = newRb(dxf::kXdataStart);
            marker->rbnext = xdata;
            lastRb(head)->rbnext = marker;
        }
    }
    return head;
}

// The own bytes go out exactly as they came in: the file keeps them byte for byte.
Status writeOwnBytes(DwgFiler& filer, const KeptRecord& kept) {
    if (auto* memory = dynamic_cast<MemoryFiler*>(&filer))
        memory->appendRaw(kept.ownBytes);
    else
        filer.setError(Status::NotApplicable);
    return filer.status();
}

Status readOwnBytes(DwgFiler& filer, KeptRecord& kept) {
    if (auto* memory = dynamic_cast<MemoryFiler*>(&filer))
        kept.ownBytes = memory->remainingBytes();
    else
        filer.setError(Status::NotApplicable);
    return filer.status();
}

} // namespace

KeptRecord KeptRecord::describe() const {
    KeptRecord copy;
    copy.className = className;
    copy.dxfName = dxfName;
    copy.hasExtents = hasExtents;
    copy.extents = extents;
    copy.entityList.reset(copyRbChain(entityList.get()));
    return copy;
}

DbObject* PlaceholderEntity::newCloneTarget() const {
    auto* target = new PlaceholderEntity;
    target->keep(m_kept.describe());
    return target;
}

DbObject* PlaceholderObject::newCloneTarget() const {
    auto* target = new PlaceholderObject;
    target->keep(m_kept.describe());
    return target;
}

Status PlaceholderEntity::getGeomExtents(geom::Extents3d& extents) const {
    if (!m_kept.hasExtents)
        return Status::InvalidInput;
    extents = m_kept.extents;
    return Status::Ok;
}

bool PlaceholderEntity::worldDraw(WorldDraw* context) const {
    if (!m_kept.hasExtents || !m_kept.extents.isValid())
        return true;
    const geom::Point3d& low = m_kept.extents.minPoint;
    const geom::Point3d& high = m_kept.extents.maxPoint;
    context->geometry().polyline(
        {low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}, low});
    return true;
}

ResBuf* PlaceholderEntity::entityList(bool withXData) const { return keptList(*this, m_kept, withXData); }

Status PlaceholderEntity::dwgOutFields(DwgFiler& filer) const {
    Entity::dwgOutFields(filer);
    return writeOwnBytes(filer, m_kept);
}

Status PlaceholderEntity::dwgInFields(DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnBytes(filer, m_kept);
}

ResBuf* PlaceholderObject::entityList(bool withXData) const { return keptList(*this, m_kept, withXData); }

Status PlaceholderObject::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    return writeOwnBytes(filer, m_kept);
}

Status PlaceholderObject::dwgInFields(DwgFiler& filer) {
    if (DbObject::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnBytes(filer, m_kept);
}

} // namespace cad
