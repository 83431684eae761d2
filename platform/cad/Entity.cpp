/*
 * Holds the properties every entity shares (layer, linetype, colour index, lineweight, linetype
 * scale, visibility and the optional appearance items), their setters, the defaults a kind of
 * entity overrides, copying, filing and listing. Each setter first asks checkWritable and changes
 * nothing when it fails. Layer and linetype names become ids through the symbol table of the
 * entity's drawing, or of the working drawing before it has one. dwgOutFields and dwgInFields file
 * the same fields in the same order. cloneEntity copies an entity by filing it out and back in,
 * and getTransformedCopy builds on that copy.
 */
#include "cad/Entity.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/entities/ClipBoundary.h"
#include "shared/CommandLine.h"

#include <memory>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(Entity, DbObject, "")

namespace {

// Gives NoDatabase when there is no drawing, the open status when the table cannot be opened for
// read, and otherwise whatever getAt reports for the name.
Status findRecord(const Database* db, ObjectId table, const std::string& name, ObjectId& id) {
    if (!db)
        return Status::NoDatabase;
    ObjectPtr<SymbolTable> records(table, OpenMode::ForRead);
    if (!records)
        return records.openStatus();
    return records->getAt(name, id);
}

} // namespace

// Names are looked up in the entity's own drawing, or in the working drawing before it has one.
const Database* Entity::lookupDatabase() const {
    return database() ? database() : Database::working();
}

std::string Entity::layer() const {
    return symbolRecordName(m_layer);
}
std::string Entity::linetype() const {
    return symbolRecordName(m_linetype);
}

// Any non-null id is taken as it is; whether it names a layer is checked only by referencesHold.
Status Entity::setLayer(ObjectId layer) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (layer.isNull())
        return Status::NullObjectId;
    m_layer = layer;
    return Status::Ok;
}

Status Entity::setLayer(const std::string& name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    const Database* db = lookupDatabase();
    ObjectId id;
    // With no drawing the table id is null, and findRecord returns NoDatabase before trying to
    // open it; the layer changes only on Ok.
    Status status = findRecord(db, db ? db->layerTableId() : ObjectId(), name, id);
    if (status == Status::Ok)
        m_layer = id;
    return status;
}

Status Entity::setColorIndex(int index, bool) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // Accepts kColorByBlock through kColorByLayer, both ends included.
    if (index < kColorByBlock || index > kColorByLayer)
        return Status::InvalidInput;
    m_colorIndex = index;
    // The index is now the entity's colour: a true colour it had would show instead of it.
    if (m_appearance.get().trueColor) {
        m_appearance.edit().trueColor.reset();
        m_appearance.settle();
    }
    return Status::Ok;
}

Status Entity::setAppearance(const EntityAppearance& appearance) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_appearance.set(appearance);
    return Status::Ok;
}

Status Entity::setLinetype(ObjectId linetype) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (linetype.isNull())
        return Status::NullObjectId;
    m_linetype = linetype;
    return Status::Ok;
}

Status Entity::setLinetype(const std::string& name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    const Database* db = lookupDatabase();
    ObjectId id;
    Status status = findRecord(db, db ? db->linetypeTableId() : ObjectId(), name, id);
    if (status == Status::Ok)
        m_linetype = id;
    return status;
}

Status Entity::setLinetypeScale(double scale) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // Written as a negated comparison so that NaN, zero and negatives all give InvalidInput.
    if (!(scale > 0))
        return Status::InvalidInput;
    m_linetypeScale = scale;
    return Status::Ok;
}

Status Entity::setLineWeight(int weight) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // Accepts kLineWeightDefault through 211, both ends included.
    if (weight < kLineWeightDefault || weight > 211)
        return Status::InvalidInput;
    m_lineWeight = weight;
    return Status::Ok;
}

Status Entity::setDatabaseDefaults(const Database* db) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (!db)
        return Status::Ok;
    // An id is kept only when it belongs to this drawing; a null one, or one from another drawing,
    // becomes the drawing's current layer (and below, its current linetype).
    if (m_layer.isNull() || m_layer.database() != db)
        m_layer = db->clayer();
    if (m_linetype.isNull() || m_linetype.database() != db)
        m_linetype = db->celtype();
    // Kinds of entity add their own defaults here, after the shared ones are set.
    subSetDatabaseDefaults(db);
    return Status::Ok;
}

Status Entity::setPropertiesFrom(const Entity& other) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // Ids are copied as they stand, so properties taken from an entity of another drawing still
    // refer to that drawing.
    m_layer = other.m_layer;
    m_linetype = other.m_linetype;
    m_colorIndex = other.m_colorIndex;
    m_lineWeight = other.m_lineWeight;
    m_linetypeScale = other.m_linetypeScale;
    m_visible = other.m_visible;
    // The whole appearance is replaced, including items the other entity lacks.
    m_appearance.set(other.appearance());
    return Status::Ok;
}

Status Entity::getGeomExtents(geom::Extents3d&) const {
    return Status::NotApplicable;
}
Status Entity::transformBy(const geom::Matrix3d&) {
    return Status::NotApplicable;
}
Status Entity::explode(std::vector<Entity*>&) const {
    return Status::NotApplicable;
}
ClipResult Entity::clipTo(const ClipBoundary& boundary, std::vector<Entity*>&) const {
    geom::Extents3d extents;
    // With no extents the entity counts as Outside; an entity whose box meets the boundary is kept
    // Whole, and no pieces are made.
    return getGeomExtents(extents) == Status::Ok && boundary.meetsBox(extents) ? ClipResult::Whole
                                                                               : ClipResult::Outside;
}
Status Entity::getGripPoints(std::vector<geom::Point3d>&) const {
    return Status::NotApplicable;
}
Status Entity::moveGripPointsAt(const std::vector<int>&, const geom::Vector3d&) {
    return Status::NotApplicable;
}
// Stretch points are the grip points unless a kind overrides them.
Status Entity::getStretchPoints(std::vector<geom::Point3d>& points) const {
    return getGripPoints(points);
}
Status Entity::moveStretchPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    return moveGripPointsAt(indices, offset);
}
bool Entity::worldDraw(WorldDraw*) const {
    return true;
}
void Entity::saveAs(WorldDraw* context, SaveType) const {
    worldDraw(context);
}
void Entity::viewportDraw(ViewportDraw*) const {}
bool Entity::getCurvePieces(bool, std::vector<CurvePiece>&) const {
    return false;
}
Status Entity::getPlane(geom::Plane&, Planarity&) const {
    return Status::NotApplicable;
}

bool Entity::isPlanar() const {
    geom::Plane plane;
    Planarity planarity = Planarity::NonPlanar;
    // Planar only when getPlane succeeds and reports something other than NonPlanar; the base
    // getPlane fails, so the base answer is false.
    return getPlane(plane, planarity) == Status::Ok && planarity != Planarity::NonPlanar;
}

Status Entity::getOsnapPoints(OsnapMode, int, const geom::Point3d&, const geom::Point3d&,
                              const geom::Matrix3d&, std::vector<geom::Point3d>&, std::vector<int>&) const {
    // Reports success with no snap points.
    return Status::Ok;
}

void Entity::list() const {
    const Database* db = database();
    std::string space;
    // The space comes from the owner: model space, paper space, or any other block.
    if (db && ownerId() == db->modelSpaceId())
        space = "Model space";
    else if (db && ownerId() == db->paperSpaceId())
        space = "Paper space";
    else
        space = "Block";
    shared::CommandLine::instance().print("\n" + dxfName() + "  Layer: \"" + layer() +
                                          "\"\n  Space: " + space + "\n  Handle = " + handle().text() + "\n");
}

Entity* Entity::cloneEntity() const {
    // The object's own clone target: a placeholder's carries what it keeps besides its fields.
    std::unique_ptr<DbObject> made(newCloneTarget());
    auto* copy = rxCast<Entity>(made.get());
    if (!copy)
        return nullptr;
    SlotIds ids;
    // Both filers share the same SlotIds, so ids written out are read back as the same ids.
    MemoryFiler out(FilerType::Copy, ids);
    dwgOutFields(out);
    MemoryFiler in(FilerType::Copy, ids, out.bytes());
    // On any failure `made` still owns the target and deletes it, so nothing leaks.
    if (out.status() != Status::Ok || copy->dwgInFields(in) != Status::Ok)
        return nullptr;
    // The copy belongs to no block; the caller owns it and must add it or delete it.
    copy->setOwnerId(ObjectId());
    made.release();
    return copy;
}

Status Entity::getTransformedCopy(const geom::Matrix3d& xform, Entity*& copy) const {
    std::unique_ptr<Entity> made(cloneEntity());
    // copy stays null on every failure, including when transformBy fails, in which case the
    // transformed copy is deleted.
    copy = nullptr;
    if (!made)
        return Status::NotApplicable;
    const Status status = made->transformBy(xform);
    if (status == Status::Ok)
        copy = made.release();
    return status;
}

Status Entity::dwgOutFields(DwgFiler& filer) const {
    // This order is the one dwgInFields reads; changing either one alone breaks the files and
    // copies already written.
    writeHead(filer);
    filer.writeId(m_layer, IdKind::HardPointer);
    filer.writeId(m_linetype, IdKind::HardPointer);
    filer.writeInt16(static_cast<std::int16_t>(m_colorIndex));
    filer.writeInt16(static_cast<std::int16_t>(m_lineWeight));
    filer.writeDouble(m_linetypeScale);
    filer.writeBool(m_visible);
    const EntityAppearance& appearance = m_appearance.get();
    // Each item is a presence flag, followed by its int32 only when present: items {absent, 5}
    // file as false, true, 5.
    for (const AppearanceItem& item : kAppearanceItems) {
        const std::optional<std::int32_t>& value = appearance.*item.field;
        filer.writeBool(value.has_value());
        if (value)
            filer.writeInt32(*value);
    }
    writeDeclared(filer);
    return filer.status();
}

Status Entity::dwgInFields(DwgFiler& filer) {
    readHead(filer);
    std::int16_t color = 0;
    std::int16_t weight = 0;
    filer.readId(m_layer);
    filer.readId(m_linetype);
    filer.readInt16(color);
    filer.readInt16(weight);
    filer.readDouble(m_linetypeScale);
    filer.readBool(m_visible);
    // Filed as int16 and widened here.
    m_colorIndex = color;
    m_lineWeight = weight;
    // Items added after the version the filer reads are absent.
    EntityAppearance appearance;
    for (const AppearanceItem& item : kAppearanceItems) {
        bool present = false;
        // An item newer than the filer's version reads nothing, so its flag is not taken from the
        // next field; a failed flag read also leaves the item absent.
        if (item.addedInVersion > filer.formatVersion() || filer.readBool(present) != Status::Ok || !present)
            continue;
        std::int32_t value = 0;
        if (filer.readInt32(value) == Status::Ok)
            appearance.*item.field = value;
    }
    m_appearance.set(appearance);
    // Declared fields follow the appearance items, mirroring the write.
    readDeclared(filer);
    return filer.status();
}

bool Entity::referencesHold() const {
    // Layer and linetype may each be null, or else must be records of their own kind.
    return DbObject::referencesHold() && isNullOrKind(m_layer, LayerTableRecord::desc()) &&
           isNullOrKind(m_linetype, LinetypeTableRecord::desc());
}

void Entity::appendEntityItems(ResBuf*& tail) const {
    // Appends a new item after tail, moves tail onto it and returns it.
    auto add = [&tail](int code) { return tail = tail->rbnext = newRb(code); };
    setRbString(add(dxf::kSubclass), "AcDbEntity");
    ObjectPtr<BlockTableRecord> block(ownerId(), OpenMode::ForRead, true);
    // Code 410 is given only for layout blocks: "Model" for model space, "Layout1" for any other
    // layout.
    if (block && block->isLayout())
        setRbString(add(410), block->getName() == kModelSpace ? "Model" : "Layout1");
    setRbString(add(dxf::kLayerName), layer());
    const Database* db = database();
    // The linetype name is left out when it is null or is the drawing's ByLayer linetype.
    if (!m_linetype.isNull() && (!db || m_linetype != db->byLayerLinetype()))
        setRbString(add(dxf::kLinetypeName), linetype());
    // Colour, lineweight, linetype scale and visibility are listed only when they differ from
    // ByLayer, ByLayer, 1.0 and visible.
    if (m_colorIndex != kColorByLayer)
        add(dxf::kColor)->resval.rint = static_cast<short>(m_colorIndex);
    for (const AppearanceItem& item : kAppearanceItems)
        if (const std::optional<std::int32_t>& value = m_appearance.get().*item.field)
            add(item.code)->resval.rlong = *value;
    if (m_lineWeight != kLineWeightByLayer)
        add(dxf::kLineWeight)->resval.rint = static_cast<short>(m_lineWeight);
    if (m_linetypeScale != 1.0)
        add(dxf::kLinetypeScale)->resval.rreal = m_linetypeScale;
    if (!m_visible)
        add(dxf::kVisibility)->resval.rint = 1;
}

void Entity::dumpItems(ResBuf*& tail) const {
    appendEntityItems(tail);
    DbObject::dumpItems(tail);
}

ResBuf* Entity::entityList(bool withXData) const {
    // Items are appended after the last item of the head listHead builds.
    ResBuf* head = listHead();
    ResBuf* tail = lastRb(head);
    appendEntityItems(tail);
    listDeclared(tail);
    // Extended data goes last, and only when asked for.
    if (withXData)
        appendXDataSection(tail);
    return head;
}

} // namespace cad
