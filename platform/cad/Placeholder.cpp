#include "cad/Placeholder.h"

#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/HandleIds.h"
#include "cad/graphics/WorldDraw.h"

#include <memory>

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

ResBuf* PlaceholderEntity::entityList(bool withXData) const {
    return keptList(*this, m_kept, withXData);
}

Status PlaceholderEntity::dwgOutFields(DwgFiler& filer) const {
    Entity::dwgOutFields(filer);
    return writeOwnBytes(filer, m_kept);
}

Status PlaceholderEntity::dwgInFields(DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnBytes(filer, m_kept);
}

ResBuf* PlaceholderObject::entityList(bool withXData) const {
    return keptList(*this, m_kept, withXData);
}

Status PlaceholderObject::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    return writeOwnBytes(filer, m_kept);
}

Status PlaceholderObject::dwgInFields(DwgFiler& filer) {
    if (DbObject::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnBytes(filer, m_kept);
}

namespace {

// The placeholder of an object: its names, what an entity shows, then the bytes of its filing,
// read as the drawing file's reader reads them.
DbObject* placeholderOf(const DbObject& object, Database& db, Status& status) {
    HandleIds ids(db);
    MemoryFiler out(FilerType::File, ids);
    if (status = object.dwgOutFields(out); status != Status::Ok)
        return nullptr;
    KeptRecord kept;
    kept.className = object.className();
    kept.dxfName = object.dxfName();
    const auto* entity = rxCast<Entity>(&object);
    if (entity) {
        kept.hasExtents = entity->getGeomExtents(kept.extents) == Status::Ok;
        kept.entityList.reset(entity->entityList(false));
    }
    auto keepAs = [&](auto placeholder) -> DbObject* {
        placeholder->keep(std::move(kept));
        MemoryFiler in(FilerType::File, ids, out.bytes());
        status = placeholder->dwgInFields(in);
        return status == Status::Ok ? placeholder.release() : nullptr;
    };
    if (entity)
        return keepAs(std::make_unique<PlaceholderEntity>());
    return keepAs(std::make_unique<PlaceholderObject>());
}

} // namespace

Status keepAsPlaceholder(ObjectId id) {
    DbObject* object = nullptr;
    // Read to be written out: only an object open for write refuses it.
    if (Status status = Database::openObject(object, id, OpenMode::ForRead, true); status != Status::Ok)
        return status;
    Database* db = object->database();
    Status status = Status::Ok;
    std::unique_ptr<DbObject> placeholder(db ? placeholderOf(*object, *db, status) : nullptr);
    object->close();
    if (!placeholder)
        return db ? status : Status::NotInDatabase;
    const bool erased = object->isErased();
    DbObject* replaced = nullptr;
    status = DrawingFileReader::replaceWithPlaceholder(id, placeholder.get(), replaced);
    if (status != Status::Ok)
        return status;
    delete replaced;
    DbObject* kept = placeholder.release();
    if (erased)
        kept->erase(true);
    kept->close();
    return Status::Ok;
}

} // namespace cad
