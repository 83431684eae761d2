#include "cad/Placeholder.h"

#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/HandleIds.h"
#include "cad/KeptKinds.h"
#include "cad/KeptRecordNames.h"
#include "cad/PlaceholderGeometry.h"
#include "cad/PlaceholderTransform.h"
#include "cad/RbChainFiling.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "cad/graphics/WorldDraw.h"

#include <memory>
#include <optional>

namespace cad {

CAD_RX_DEFINE(PlaceholderEntity, Entity, "ACAD_PROXY_ENTITY")
CAD_RX_DEFINE(PlaceholderObject, DbObject, "ACAD_PROXY_OBJECT")

namespace {

// The items a list starts with that name the object itself: its id, type, handle, owner and
// extension dictionary.
bool isHeadItem(const ResBuf* rb) {
    switch (rb->restype) {
    case dxf::kEntityName:
    case dxf::kStart:
    case dxf::kHandle:
    case dxf::kSoftPointerId:
    case dxf::kControlString:
    case dxf::kHardOwnershipId:
        return true;
    default:
        return false;
    }
}

// Appends the DXF name of the class the placeholder stands for, then the kept list's items after its
// head.
void appendKeptItems(ResBuf*& tail, const KeptRecord& kept) {
    tail = tail->rbnext = newRb(dxf::kStart);
    setRbString(tail, kept.dxfName);
    tail->rbnext = copyRbChain(kept.body());
    tail = lastRb(tail);
}

// The kept list under the placeholder's own head (`head`: its id, handle, owner and extension
// dictionary as they are now, not those of the object it was kept from, which a clone or another
// drawing does not share), with its extended data when asked.
ResBuf* keptList(const DbObject& object, ResBufPtr head, const KeptRecord& kept, bool withXData) {
    lastRb(head.get())->rbnext = copyRbChain(kept.body());
    if (withXData) {
        if (ResBufPtr xdata{object.xData()}) {
            ResBuf* marker = newRb(dxf::kXdataStart);
            marker->rbnext = xdata.release();
            lastRb(head.get())->rbnext = marker;
        }
    }
    return head.release();
}

// The own fields go out as they came in, their ids through the filer's translation: the drawing
// they came from gets them back byte for byte, a clone or another drawing gets its own ids. A state
// kept for undo also carries what the placeholder shows (extents, entity list), so that undoing
// brings back the whole placeholder as it was, not only its fields.
Status writeOwnFields(DwgFiler& filer, const KeptRecord& kept) {
    auto* memory = dynamic_cast<MemoryFiler*>(&filer);
    if (!memory) {
        filer.setError(Status::NotApplicable);
        return filer.status();
    }
    if (filer.filerType() == FilerType::Undo) {
        filer.writeBool(kept.hasExtents);
        filer.writePoint3d(kept.extents.minPoint);
        filer.writePoint3d(kept.extents.maxPoint);
        writeRbChain(filer, kept.entityList.get());
    }
    memory->writeItems(kept.ownFields);
    return filer.status();
}

// Fields that cannot be read item by item (damaged, or naming handles the file lacks) are kept as
// their bytes, as they came.
Status readOwnFields(DwgFiler& filer, KeptRecord& kept) {
    auto* memory = dynamic_cast<MemoryFiler*>(&filer);
    if (!memory) {
        filer.setError(Status::NotApplicable);
        return filer.status();
    }
    if (filer.filerType() == FilerType::Undo) {
        KeptRecord shown;
        if (filer.readBool(shown.hasExtents) != Status::Ok ||
            filer.readPoint3d(shown.extents.minPoint) != Status::Ok ||
            filer.readPoint3d(shown.extents.maxPoint) != Status::Ok)
            return filer.status();
        ResBufPtr list(readRbChain(filer));
        if (filer.status() != Status::Ok)
            return filer.status();
        kept.hasExtents = shown.hasExtents;
        kept.extents = shown.extents;
        kept.entityList = std::move(list);
    }
    if (!memory->readItemsLeft(kept.ownFields))
        kept.ownFields = {memory->remainingBytes(), {}};
    return filer.status();
}

} // namespace

const ResBuf* KeptRecord::body() const {
    const ResBuf* body = entityList.get();
    while (body && isHeadItem(body))
        body = body->rbnext;
    return body;
}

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
    auto target = std::make_unique<PlaceholderEntity>();
    target->keep(m_kept.describe());
    return target.release();
}

DbObject* PlaceholderObject::newCloneTarget() const {
    auto* target = new PlaceholderObject;
    target->keep(m_kept.describe());
    return target;
}

namespace {

// The box of what the items of a record of that DXF name draw; none for a kind whose graphics are
// not known here or items that do not make them.
std::optional<geom::Extents3d> drawnExtents(const std::string& dxfName, const ResBuf* items,
                                            const DbObject& object) {
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    const ResBufPtr xdata(object.xData());
    if (!drawKeptKind(dxfName, items, recorder.geometry(), {object.database(), xdata.get()}))
        return std::nullopt;
    return graphicsExtents(recorder.graphics());
}

} // namespace

Status PlaceholderEntity::getGeomExtents(geom::Extents3d& extents) const {
    // A kind whose graphics are known here measures what it draws.
    if (const std::optional<geom::Extents3d> drawn = drawnExtents(m_kept.dxfName, m_kept.body(), *this)) {
        extents = *drawn;
        return Status::Ok;
    }
    if (!m_kept.hasExtents)
        return Status::InvalidInput;
    extents = m_kept.extents;
    return Status::Ok;
}

bool PlaceholderEntity::worldDraw(WorldDraw* context) const {
    const ResBufPtr xdata(xData());
    if (drawKeptKind(m_kept.dxfName, m_kept.body(), context->geometry(), {database(), xdata.get()}))
        return true;
    if (!m_kept.hasExtents || !m_kept.extents.isValid())
        return true;
    const geom::Point3d& low = m_kept.extents.minPoint;
    const geom::Point3d& high = m_kept.extents.maxPoint;
    context->geometry().polyline(
        {low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}, low});
    return true;
}

Status PlaceholderEntity::transformBy(const geom::Matrix3d& xform) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    const bool standardRecord = isOtherProgramsRecord(m_kept.dxfName, m_kept.className) &&
                                m_kept.ownFields.bytes.empty() && m_kept.ownFields.ids.empty();
    if (!standardRecord || !m_kept.entityList)
        return Status::NotApplicable;
    ResBufPtr moved(transformedKeptItems(m_kept.dxfName, m_kept.entityList.get(), xform));
    // It shows what its items draw, and keeps that box as its extents: items that do not make its
    // kind's graphics stay as they were.
    const std::optional<geom::Extents3d> drawn =
        moved ? drawnExtents(m_kept.dxfName, moved.get(), *this) : std::nullopt;
    if (!drawn)
        return Status::NotApplicable;
    m_kept.entityList = std::move(moved);
    m_kept.extents = *drawn;
    m_kept.hasExtents = drawn->isValid();
    return Status::Ok;
}

void PlaceholderEntity::getNamedRecords(std::vector<ObjectId>& records) const {
    getKeptNamedRecords(database(), m_kept.dxfName, m_kept.entityList.get(), records);
}

ResBuf* PlaceholderEntity::entityList(bool withXData) const {
    if (!m_kept.entityList)
        return DbObject::entityList(withXData);
    return keptList(*this, ResBufPtr(listHead()), m_kept, withXData);
}

void PlaceholderEntity::dumpItems(ResBuf*& tail) const {
    if (!m_kept.entityList)
        return Entity::dumpItems(tail);
    appendKeptItems(tail, m_kept);
}

Status PlaceholderEntity::dwgOutFields(DwgFiler& filer) const {
    Entity::dwgOutFields(filer);
    return writeOwnFields(filer, m_kept);
}

Status PlaceholderEntity::dwgInFields(DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnFields(filer, m_kept);
}

ResBuf* PlaceholderObject::entityList(bool withXData) const {
    if (!m_kept.entityList)
        return DbObject::entityList(withXData);
    return keptList(*this, ResBufPtr(listHead()), m_kept, withXData);
}

void PlaceholderObject::dumpItems(ResBuf*& tail) const {
    if (!m_kept.entityList)
        return DbObject::dumpItems(tail);
    appendKeptItems(tail, m_kept);
}

Status PlaceholderObject::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    return writeOwnFields(filer, m_kept);
}

Status PlaceholderObject::dwgInFields(DwgFiler& filer) {
    if (DbObject::dwgInFields(filer) != Status::Ok)
        return filer.status();
    return readOwnFields(filer, m_kept);
}

namespace {

// The placeholder of an object: its names, what an entity shows, then its filing as the drawing
// file has it. Its ids go over as the object holds them, those of erased objects and of other
// drawings included: a state the undo history recorded may name objects that undoing brings back,
// and a save leaves out what it cannot write anyway. Only fields that cannot be read item by item
// (and so are kept as bytes) go over with the drawing's handles.
DbObject* placeholderOf(const DbObject& object, Database& db, Status& status) {
    SlotIds slots;
    HandleIds handles(db);
    std::vector<std::uint8_t> bytes;
    auto filed = [&](IdTranslator& ids) {
        MemoryFiler out(FilerType::File, ids);
        status = object.dwgOutFields(out);
        bytes = out.bytes();
        return status == Status::Ok;
    };
    if (!filed(slots))
        return nullptr;
    IdTranslator* ids = &slots;
    KeptItems items;
    if (!MemoryFiler(FilerType::File, slots, std::span<const std::uint8_t>(bytes)).readItemsLeft(items)) {
        ids = &handles;
        if (!filed(handles))
            return nullptr;
    }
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
        MemoryFiler in(FilerType::File, *ids, std::span<const std::uint8_t>(bytes));
        status = placeholder->dwgInFields(in);
        return status == Status::Ok ? placeholder.release() : nullptr;
    };
    if (entity)
        return keepAs(std::make_unique<PlaceholderEntity>());
    return keepAs(std::make_unique<PlaceholderObject>());
}

} // namespace

namespace {

// Objects taken out of their database while open, as their module went: their openers still hold
// them (closing one does nothing more), and they are never deleted, since their destructor is code
// of the module that is gone.
std::vector<DbObject*>& detachedObjects() {
    static auto* objects = new std::vector<DbObject*>;
    return *objects;
}

} // namespace

Status keepAsPlaceholder(ObjectId id, WhenOpen whenOpen) {
    const DbObject* object = objectIn(id);
    if (!object)
        return id.isNull() ? Status::NullObjectId : Status::PermanentlyErased;
    if (whenOpen == WhenOpen::Refuse && object->isWriteEnabled())
        return Status::WasOpenForWrite;
    if (whenOpen == WhenOpen::Refuse && object->readerCount() > 0)
        return Status::WasOpenForRead;
    Database* db = object->database();
    if (!db)
        return Status::NotInDatabase;
    Status status = Status::Ok;
    std::unique_ptr<DbObject> placeholder(placeholderOf(*object, *db, status));
    if (!placeholder)
        return status;
    const bool erased = object->isErased();
    DbObject* replaced = nullptr;
    status = DrawingFileReader::replaceWithPlaceholder(id, placeholder.get(), replaced,
                                                       whenOpen == WhenOpen::Detach);
    if (status != Status::Ok)
        return status;
    if (replaced->isReadEnabled())
        detachedObjects().push_back(replaced);
    else
        delete replaced;
    DbObject* kept = placeholder.release();
    if (erased)
        kept->erase(true);
    kept->close();
    return Status::Ok;
}

Status keepUndoStateAsPlaceholder(DbObject& object, std::vector<std::uint8_t>& state) {
    Database* db = object.database();
    if (!db)
        return Status::NotInDatabase;
    // The object itself holds the recorded state for a moment, so that the placeholder lists and
    // measures it as the object did in its database; then it takes its own state back.
    SlotIds slots;
    MemoryFiler current(FilerType::Undo, slots);
    if (Status status = object.dwgOutFields(current); status != Status::Ok)
        return status;
    MemoryFiler recorded(FilerType::Undo, slots, std::span<const std::uint8_t>(state));
    Status status = object.dwgInFields(recorded);
    std::unique_ptr<DbObject> placeholder(status == Status::Ok ? placeholderOf(object, *db, status)
                                                               : nullptr);
    MemoryFiler back(FilerType::Undo, slots, std::span<const std::uint8_t>(current.bytes()));
    if (const Status restored = object.dwgInFields(back); restored != Status::Ok)
        return restored;
    if (!placeholder)
        return status;
    MemoryFiler out(FilerType::Undo, slots);
    if (status = placeholder->dwgOutFields(out); status != Status::Ok)
        return status;
    state = out.bytes();
    return Status::Ok;
}

} // namespace cad
