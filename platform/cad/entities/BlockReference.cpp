/*
 * Implements block references: a placement of a block (position, rotation, scale factors, normal),
 * repeated over a grid of array cells, with the attribute references it owns. placement() builds
 * the block-to-world matrix and cellOffsets() gives each cell's translation. Drawing, measuring
 * and graphics caching all walk the block through forEachEntityInReferences. A thread-local list
 * of blocks being drawn stops a block inside itself from recursing. A flag notes when that left
 * something out, so incomplete graphics are not kept for every reference.
 */
#include "cad/entities/BlockReference.h"

#include "cad/BlockInUse.h"
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/RoomForOne.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/ClipBoundary.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/SpatialFilter.h"
#include "cad/graphics/BlockGraphics.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "os/CleanupFailure.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace cad {

CAD_RX_DEFINE(BlockReference, BasicEntity, "INSERT")

namespace {

// The drawing-file format version that added a reference's array.
constexpr std::uint32_t kArrayVersion = 7;

// A reference's attributes open for write together: all of them or none, closed on scope exit.
class OpenAttributes {
public:
    OpenAttributes() = default;
    OpenAttributes(const OpenAttributes&) = delete;
    OpenAttributes& operator=(const OpenAttributes&) = delete;
    // Closes each attribute that open() managed to open, whether open() finished or stopped early.
    ~OpenAttributes() {
        for (AttributeReference* attribute : m_open)
            os::cleanUp([attribute] { attribute->close(); });
    }

    // Opens the attributes (erased ones too when asked); when one fails, its status comes back and
    // the scope exit closes those already open.
    Status open(const std::vector<ObjectId>& ids, bool includeErased) {
        // Room for all first: an attribute opened is always one the scope exit closes.
        m_open.reserve(ids.size());
        for (ObjectId id : ids) {
            // Erased attributes are skipped unless asked for, so un-erasing can reach them.
            if (!includeErased && id.isErased())
                continue;
            AttributeReference* attribute = nullptr;
            const Status status = Database::openObject(attribute, id, OpenMode::ForWrite, includeErased);
            // Returning here leaves the attributes opened so far in m_open for the destructor to
            // close.
            if (status != Status::Ok)
                return status;
            m_open.push_back(attribute);
        }
        return Status::Ok;
    }
    const std::vector<AttributeReference*>& attributes() const { return m_open; }

private:
    std::vector<AttributeReference*> m_open;
};

// The blocks being drawn on this thread, so that a block that contains a reference to itself is
// drawn once instead of forever.
thread_local std::vector<ObjectId> t_blocksBeingDrawn;
// Set when a drawing on this thread leaves out a block for being inside it.
thread_local bool t_blockLeftOut = false;

// Attribute definitions show in the block, not in its references, unless constant.
bool showsInReferences(const Entity& entity) {
    const auto* definition = rxCast<AttributeDefinition>(&entity);
    return !definition || definition->isConstant();
}

// Calls `show` with each entity of the block that its references show, in the block's order, each
// open for read. The block's list as it stands, without a copy: showing opens its entities only
// for read.
template <class Show> void forEachEntityInReferences(const BlockTableRecord& block, Show&& show) {
    // Erased entities and entities that fail to open are skipped; each entity stays open only for
    // its own call of show.
    for (ObjectId id : block.allEntityIds()) {
        if (id.isErased())
            continue;
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (entity && showsInReferences(*entity))
            show(*entity);
    }
}

// True when v runs along the unit direction (either way), with a length.
bool isAlong(const geom::Vector3d& v, const geom::Vector3d& direction) {
    const double length = v.length();
    // The part of v off the direction must be within 1e-9 of v's length. Example with direction
    // (1,0,0): v=(2,0,0) passes; v=(1,1e-6,0) fails, because its off part of 1e-6 is above about
    // 1e-9; a zero v fails.
    return length > 0 && (v - direction * v.dotProduct(direction)).length() <= 1e-9 * length;
}

} // namespace

Status BlockReference::setBlockTableRecord(ObjectId block) {
    return assign(m_block, block);
}

Status BlockReference::setPosition(const geom::Point3d& position) {
    return assign(m_position, position);
}

Status BlockReference::setScaleFactors(const Scale3d& scale) {
    // Every factor must be nonzero; negative factors are accepted.
    return assign(m_layout, &Layout::scale, scale, scale.x != 0 && scale.y != 0 && scale.z != 0);
}

Status BlockReference::setRotation(double rotation) {
    return assign(m_rotation, geom::normalizeAngle(rotation));
}

Status BlockReference::setNormal(const geom::Vector3d& normal) {
    return assign(m_layout, &Layout::normal, normal.normal(), !normal.isZeroLength());
}

Status BlockReference::setArray(const ReferenceArray& array) {
    return assign(m_layout, &Layout::array, array,
                  array.columns >= 1 && array.rows >= 1 && array.withinMostCells());
}

BlockReference::CellGrid BlockReference::cellGrid() const {
    const ReferenceArray& array = this->array();
    // across and up are the rotated x and y directions in the plane, times the spacings. A zero
    // spacing counts as a single column or row, so three columns at spacing 0 draw once instead of
    // stacking.
    return {planeDirection(normal(), m_rotation) * array.columnSpacing,
            planeDirection(normal(), m_rotation + geom::kPi / 2) * array.rowSpacing,
            array.columnSpacing != 0 ? array.columns : 1, array.rowSpacing != 0 ? array.rows : 1};
}

std::vector<geom::Vector3d> BlockReference::cellOffsets() const {
    const CellGrid grid = cellGrid();
    std::vector<geom::Vector3d> offsets;
    offsets.reserve(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows));
    // Row by row: for 2 columns and 2 rows the offsets are 0, across, up, across+up.
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            offsets.push_back(grid.across * column + grid.up * row);
    return offsets;
}

Status BlockReference::appendAttribute(AttributeReference* attribute, ObjectId& id) {
    // Checked in order: a null attribute, this reference not in a database, this reference not
    // open for write, the attribute already in a database.
    if (!attribute)
        return Status::NullObjectPointer;
    if (!isDatabaseResident())
        return Status::NotInDatabase;
    if (!isWriteEnabled())
        return Status::NotOpenForWrite;
    if (attribute->isDatabaseResident())
        return Status::AlreadyInDb;
    attribute->setDatabaseDefaults(database());
    makeRoomForOne(m_attributes);
    // The attribute is added with this reference as its owner. Its id is recorded only when the
    // add succeeds, and the status is returned either way.
    const Status status = database()->addObject(attribute, id, objectId());
    if (status == Status::Ok)
        m_attributes.push_back(id);
    return status;
}

std::vector<ObjectId> BlockReference::attributeIds() const {
    std::vector<ObjectId> ids;
    // m_attributes also keeps erased ids, so erasing can be undone; callers get only the live
    // ones.
    std::ranges::copy_if(m_attributes, std::back_inserter(ids), [](ObjectId id) { return !id.isErased(); });
    return ids;
}

Status BlockReference::settleFields() {
    // Other writers give plain references counts of 0: a count below 1 is one.
    ReferenceArray array = this->array();
    // Counts are raised to 1 before setArray checks them, so a count of 0 or below reads as a
    // plain reference instead of being refused.
    array.columns = std::max<std::int16_t>(array.columns, 1);
    array.rows = std::max<std::int16_t>(array.rows, 1);
    return firstFailure(
        {setScaleFactors(scaleFactors()), setRotation(m_rotation), setNormal(normal()), setArray(array)});
}

void BlockReference::fields(FieldVisitor& visitor) {
    // The visitor works on a copy of the layout; after a read, the copy is stored back only at the
    // end, once the cell count is checked.
    Layout layout = m_layout.get();
    ReferenceArray& array = layout.array;
    // Other programs mark a reference of more than one column or row as an array.
    visitor.subclass(array.columns > 1 || array.rows > 1 ? "AcDbMInsertBlock" : "AcDbBlockReference");
    // Group 66 appears only while the reference has live attributes.
    if (!attributeIds().empty())
        visitor.derived(66, 1);
    visitor.recordName(dxf::kBlockName, m_block, &Database::blockTableId);
    visitor.point(10, m_position);
    defaultedField(visitor, 41, layout.scale, Scale3d{}, &FieldVisitor::scale);
    defaultedField(visitor, dxf::kAngle, m_rotation, 0.0, &FieldVisitor::real);
    // The array groups appear only for format versions from kArrayVersion on, and only when the
    // array differs from the default.
    fieldsSince(visitor, kArrayVersion, [&] {
        fieldsListedWhenSet(visitor, array != ReferenceArray{}, [&] {
            visitor.int16(ReferenceArray::kColumnsGroup, array.columns);
            visitor.int16(ReferenceArray::kRowsGroup, array.rows);
            visitor.real(44, array.columnSpacing);
            visitor.real(45, array.rowSpacing);
        });
    });
    defaultedField(visitor, dxf::kNormal, layout.normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
    visitor.ids(0, m_attributes, IdKind::HardOwnership, Entity::desc());
    // Writing stops here; only a visitor that sets fields goes on.
    if (!visitor.setsFields())
        return;
    // A record of more cells than an array holds (a damaged or hostile file, a list) is refused
    // before anything draws them.
    if (!array.withinMostCells())
        visitor.reject();
    else
        m_layout.set(layout);
}

// Maps block coordinates to world so that the block origin lands on the position. Example, taking
// the rotated x direction as (1,0,0): block origin (1,2,0), scale 2 and position (10,10,0) give an
// origin of (10,10,0)-(2,0,0)-(0,4,0)=(8,6,0).
geom::Matrix3d BlockReference::placement(const geom::Point3d& blockOrigin) const {
    const Scale3d& scale = scaleFactors();
    const geom::Vector3d& normal = this->normal();
    const geom::Vector3d xAxis = planeDirection(normal, m_rotation) * scale.x;
    const geom::Vector3d yAxis = planeDirection(normal, m_rotation + geom::kPi / 2) * scale.y;
    const geom::Vector3d zAxis = normal * scale.z;
    const geom::Point3d origin =
        m_position - xAxis * blockOrigin.x - yAxis * blockOrigin.y - zAxis * blockOrigin.z;
    return geom::Matrix3d::coordSystem(origin, xAxis, yAxis, zAxis);
}

void BlockReference::forEachShownEntity(const BlockTableRecord& block,
                                        const std::function<void(const Entity&)>& show) const {
    // A clip is used only when the reference has a spatial filter and that filter opens.
    std::optional<ClipBoundary> clip;
    if (const ObjectId filterId = spatialFilterOf(*this); !filterId.isNull()) {
        ObjectPtr<SpatialFilter> filter(filterId, OpenMode::ForRead);
        if (filter)
            clip.emplace(filter->boundary());
    }
    forEachEntityInReferences(block, [&](const Entity& entity) {
        if (!clip) {
            show(entity);
            return;
        }
        std::vector<Entity*> pieces;
        // Whole shows the entity itself; otherwise only the pieces clipTo returned show, none when
        // it returned none. This loop deletes each piece once it is shown.
        if (entity.clipTo(*clip, pieces) == ClipResult::Whole)
            show(entity);
        for (Entity* piece : pieces) {
            show(*piece);
            delete piece;
        }
    });
}

void BlockReference::drawShownEntities(WorldGeometry& geometry, const BlockTableRecord& block,
                                       const geom::Matrix3d& xform) const {
    // The block is entered in this thread's list for the scope. When that entry is not taken,
    // nothing of the block is drawn and the drawing is marked as having left something out.
    const BlockInUse drawing(t_blocksBeingDrawn, m_block);
    if (!drawing.taken()) {
        t_blockLeftOut = true;
        return;
    }
    geometry.pushModelTransform(xform);
    forEachShownEntity(block, [&geometry](const Entity& entity) { geometry.draw(entity); });
    geometry.popModelTransform();
}

geom::Extents3d BlockReference::shownEntitiesExtents(const BlockTableRecord& block,
                                                     const geom::Matrix3d& xform) const {
    // A clipped reference shows pieces of its own, and a drawing under way leaves out the blocks
    // it is inside: neither gives what references show of the block, so neither is kept.
    if (block.database() && spatialFilterOf(*this).isNull() && t_blocksBeingDrawn.empty())
        return sharedGraphics(block)->extentsUnder(xform);
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    drawShownEntities(recorder.geometry(), block, xform);
    return graphicsExtents(recorder.graphics());
}

std::shared_ptr<const BlockGraphics> BlockReference::sharedGraphics(const BlockTableRecord& block) {
    const std::uint64_t stamp = block.database()->definitionStamp();
    // entered is true when no block is being drawn on this thread, so this is the outermost level.
    const bool entered = t_blocksBeingDrawn.empty();
    // Kept graphics are reused while the definition stamp matches and they are either asked for at
    // the outermost level or left nothing out.
    if (const std::shared_ptr<const BlockGraphics>& kept = block.keptGraphics();
        kept && kept->stamp == stamp && (entered || kept->inAnyDrawing))
        return kept;
    auto drawn = std::make_shared<BlockGraphics>();
    drawn->stamp = stamp;
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    const bool leftOutBefore = std::exchange(t_blockLeftOut, false);
    {
        const BlockInUse drawing(t_blocksBeingDrawn, block.objectId());
        forEachEntityInReferences(block, [&](const Entity& entity) {
            // A plain reference (not a module's kind drawing more) to a block not being drawn,
            // unclipped, is kept as its block's graphics; anything else is drawn.
            const auto* reference = entity.isA() == BlockReference::desc()
                                        ? static_cast<const BlockReference*>(&entity)
                                        : nullptr;
            // Such references become nested shared graphics instead of being drawn again. isA
            // compares exactly, so subclasses are drawn in full.
            if (reference && spatialFilterOf(*reference).isNull() &&
                std::ranges::find(t_blocksBeingDrawn, reference->m_block) == t_blocksBeingDrawn.end())
                reference->addNestedTo(*drawn, recorder.geometry());
            else
                recorder.geometry().draw(entity);
        });
    }
    drawn->inAnyDrawing = !t_blockLeftOut;
    t_blockLeftOut = t_blockLeftOut || leftOutBefore;
    drawn->graphics = recorder.takeGraphics();
    drawn->extents = graphicsExtents(drawn->graphics);
    for (const BlockGraphics::Nested& cell : drawn->nested)
        drawn->extents.addExt(cell.graphics->extentsUnder(cell.placement));
    // Only graphics made at the outermost level, or that left nothing out, are kept for the block.
    if (entered || drawn->inAnyDrawing)
        block.keepGraphics(drawn);
    return drawn;
}

void BlockReference::addNestedTo(BlockGraphics& graphics, WorldGeometry& geometry) const {
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    // If the block does not open, no nested entry is added, but the attributes still draw into the
    // recorder cell by cell, since they are not part of the block's graphics.
    const std::shared_ptr<const BlockGraphics> shown = block ? sharedGraphics(*block) : nullptr;
    for (const geom::Vector3d& offset : cellOffsets()) {
        const geom::Matrix3d cell = geom::Matrix3d::translation(offset);
        if (shown)
            graphics.nested.push_back({shown, cell * placement(block->origin())});
        drawAttributesAt(geometry, cell);
    }
}

void BlockReference::drawAttributesAt(WorldGeometry& geometry, const geom::Matrix3d& cell) const {
    // Attributes take only the cell's translation; unlike the block's entities, they are not put
    // through the placement.
    geometry.pushModelTransform(cell);
    for (ObjectId id : attributeIds()) {
        ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
        if (attribute)
            geometry.draw(*attribute);
    }
    geometry.popModelTransform();
}

Status BlockReference::measure(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const {
    geom::Extents3d cell;
    if (ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead); block)
        cell = shownEntitiesExtents(*block, parentXform * placement(block->origin()));
    for (ObjectId id : attributeIds()) {
        ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
        geom::Extents3d part;
        if (attribute && !attribute->isInvisible() &&
            attribute->geomExtentsBestFit(part, parentXform) == Status::Ok)
            cell.addExt(part);
    }
    // Every cell is the first moved by its offset: together they sweep the first cell's box along
    // the grid's rows and columns.
    const CellGrid grid = cellGrid();
    // Example: 3 columns and 2 rows expand the box by twice across and once up.
    extents = cell.expandBy((grid.across * (grid.columns - 1)).transformedBy(parentXform))
                  .expandBy((grid.up * (grid.rows - 1)).transformedBy(parentXform));
    return extents.isValid() ? Status::Ok : Status::NotApplicable;
}

Status BlockReference::getGeomExtents(geom::Extents3d& extents) const {
    return measure(extents, {});
}

Status BlockReference::geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const {
    return measure(extents, parentXform);
}

bool BlockReference::worldDraw(WorldDraw* context) const {
    WorldGeometry& geometry = context->geometry();
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    for (const geom::Vector3d& offset : cellOffsets()) {
        const geom::Matrix3d cell = geom::Matrix3d::translation(offset);
        if (block)
            drawShownEntities(geometry, *block, cell * placement(block->origin()));
        drawAttributesAt(geometry, cell);
    }
    return true;
}

Status BlockReference::transformBy(const geom::Matrix3d& xform) {
    Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    // The transformed placement, taken apart again into normal, rotation and scale factors.
    const geom::Matrix3d moved = xform * placement(geom::Point3d::kOrigin);
    geom::Point3d origin;
    geom::Vector3d xAxis, yAxis, zAxis;
    moved.getCoordSystem(origin, xAxis, yAxis, zAxis);
    const geom::Vector3d normal = this->normal().transformedBy(xform).normal();
    // A negative x scale and a mirroring transform each flip the x axis. When exactly one applies,
    // the rotation is measured from the reversed axis and the x scale comes out negative.
    const double xSign = (scaleFactors().x < 0) != xform.isMirroring() ? -1 : 1;
    const double rotation = planeAngle(normal, xAxis * xSign);
    const geom::Vector3d xDirection = planeDirection(normal, rotation);
    const geom::Vector3d yDirection = normal.crossProduct(xDirection);
    // A transform that skews the axes off the plane's directions is refused here, before any field
    // or attribute changes.
    if (!isAlong(xAxis, xDirection) || !isAlong(yAxis, yDirection) || !isAlong(zAxis, normal))
        return Status::NotApplicable;
    OpenAttributes attributes;
    if (isDatabaseResident()) {
        // Attributes are opened before any field changes, so a failed open leaves the reference as
        // it was; erased ones are skipped.
        status = attributes.open(m_attributes, false);
        if (status != Status::Ok)
            return status;
    }
    // The cells' steps, transformed, run along the new directions or against them.
    const auto stretched = [&](double spacing, double angle, const geom::Vector3d& direction) {
        const geom::Vector3d step = planeDirection(this->normal(), angle).transformedBy(xform);
        // The transformed unit step, projected on the new direction, scales the spacing and can
        // flip its sign; a zero spacing stays zero.
        return spacing == 0 ? 0.0 : spacing * step.dotProduct(direction);
    };
    ReferenceArray array = this->array();
    array.columnSpacing = stretched(array.columnSpacing, m_rotation, xDirection);
    array.rowSpacing = stretched(array.rowSpacing, m_rotation + geom::kPi / 2, yDirection);
    m_position = origin;
    m_rotation = rotation;
    m_layout.set(
        {{xSign * xAxis.length(), yAxis.dotProduct(yDirection), zAxis.dotProduct(normal)}, normal, array});
    for (AttributeReference* attribute : attributes.attributes())
        attribute->transformBy(xform);
    return Status::Ok;
}

Status BlockReference::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_position);
    return Status::Ok;
}

Status BlockReference::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, 1); status != Status::Ok)
        return status;
    // Moving the single grip, the position, translates the whole reference through transformBy,
    // attributes included.
    return indices.empty() ? Status::Ok : transformBy(geom::Matrix3d::translation(offset));
}

Status BlockReference::getOsnapPoints(OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                                      const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                                      std::vector<int>& geometryIds) const {
    if (mode == OsnapMode::Insertion) {
        snapPoints.push_back(m_position);
        geometryIds.push_back(0);
    }
    return Status::Ok;
}

Status BlockReference::subErase(bool erasing) {
    // The reference itself is erased or un-erased first. Then every attribute, erased ones
    // included, is opened for write, and each one not yet in the wanted state is changed.
    Status status = BasicEntity::subErase(erasing);
    if (status != Status::Ok)
        return status;
    OpenAttributes attributes;
    status = attributes.open(m_attributes, true);
    if (status != Status::Ok)
        return status;
    for (AttributeReference* attribute : attributes.attributes())
        if (attribute->isErased() != erasing && (status = attribute->erase(erasing)) != Status::Ok)
            return status;
    return Status::Ok;
}

} // namespace cad
