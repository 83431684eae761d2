#include "cad/BlockDrawnEntity.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/IdMapping.h"
#include "cad/ObjectPtr.h"
#include "cad/PlaceholderTransform.h"
#include "cad/RbChainFiling.h"
#include "cad/ResBufCursor.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace cad {

CAD_RX_DEFINE(BlockDrawnEntity, Entity, "BLOCK_DRAWN_ENTITY")

namespace {

using geom::Matrix3d;
using geom::Point3d;
using geom::Vector3d;

// The group that names the block of the graphics.
constexpr short kBlockNameCode = 2;

const ResBuf* firstItem(const ResBuf* items, short code) {
    ResBufCursor cursor(items);
    return cursor.seek(code) ? cursor.take(code) : nullptr;
}

double realOr(const ResBuf* items, short code, double otherwise) {
    const ResBuf* item = firstItem(items, code);
    return item ? item->resval.rreal : otherwise;
}

Vector3d normalOf(const ResBuf* items) {
    const ResBuf* item = firstItem(items, dxf::kNormal);
    const Vector3d normal = item ? rbPoint(item).asVector() : Vector3d::kZAxis;
    return normal.isZeroLength() ? Vector3d::kZAxis : normal.normal();
}

// A dimension's block holds its graphics where they stand in the world; a copy made by baseline or
// continued dimensioning gives the point its block is moved to (group 12, in the object
// coordinates of the normal).
Matrix3d dimensionPlacement(const ResBuf* items) {
    const ResBuf* insert = firstItem(items, 12);
    if (!insert)
        return {};
    return Matrix3d::translation(objectToWorld(normalOf(items), rbPoint(insert)).asVector());
}

// A table references its block as a block reference does: its position (10, in the object
// coordinates of the normal), scale factors (41 to 43), rotation (50) and normal (210).
Matrix3d referencePlacement(const ResBuf* items) {
    const Vector3d normal = normalOf(items);
    const ResBuf* position = firstItem(items, dxf::kXCoord);
    const double rotation = realOr(items, 50, 0);
    const Vector3d xAxis = planeDirection(normal, rotation) * realOr(items, 41, 1);
    const Vector3d yAxis = planeDirection(normal, rotation + geom::kPi / 2) * realOr(items, 42, 1);
    const Point3d origin = position ? objectToWorld(normal, rbPoint(position)) : Point3d::kOrigin;
    return Matrix3d::coordSystem(origin, xAxis, yAxis, normal * realOr(items, 43, 1));
}

struct BlockDrawnKind {
    std::string_view dxfName;
    Matrix3d (*placement)(const ResBuf* items);
};

constexpr BlockDrawnKind kBlockDrawnKinds[] = {
    {"DIMENSION", dimensionPlacement},
    {"ARC_DIMENSION", dimensionPlacement},
    {"ACAD_TABLE", referencePlacement},
};

const BlockDrawnKind* kindNamed(std::string_view dxfName) {
    for (const BlockDrawnKind& kind : kBlockDrawnKinds)
        if (kind.dxfName == dxfName)
            return &kind;
    return nullptr;
}

// The blocks whose content is being drawn or transformed now: a block that holds an entity showing
// that block again (a damaged file's) is gone through once.
thread_local std::vector<ObjectId> t_blocksInUse;

class BlockInUse {
public:
    explicit BlockInUse(ObjectId block)
        : m_taken(std::ranges::find(t_blocksInUse, block) == t_blocksInUse.end()) {
        if (m_taken)
            t_blocksInUse.push_back(block);
    }
    ~BlockInUse() {
        if (m_taken)
            t_blocksInUse.pop_back();
    }
    BlockInUse(const BlockInUse&) = delete;
    BlockInUse& operator=(const BlockInUse&) = delete;
    // False when the block was in use already.
    bool taken() const { return m_taken; }

private:
    bool m_taken;
};

// Draws the block's entities placed by the transform.
void drawBlock(WorldGeometry& geometry, ObjectId blockId, const Matrix3d& placement) {
    const BlockInUse inUse(blockId);
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block || !inUse.taken())
        return;
    geometry.pushModelTransform(placement);
    for (ObjectId id : block->entityIds())
        if (ObjectPtr<Entity> entity(id, OpenMode::ForRead); entity)
            geometry.draw(*entity);
    geometry.popModelTransform();
}

// Transforms every entity of the block. An entity that cannot take the transform stays as it is,
// as other programs leave it.
void transformBlockContent(ObjectId blockId, const Matrix3d& xform) {
    const BlockInUse inUse(blockId);
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block || !inUse.taken())
        return;
    const std::vector<ObjectId> ids = block->entityIds();
    block.close();
    for (ObjectId id : ids)
        if (ObjectPtr<Entity> entity(id, OpenMode::ForWrite); entity)
            entity->transformBy(xform);
}

// A copy of the block in its own drawing, under a new anonymous name of its letter; null when it
// cannot be made.
ObjectId copiedBlock(ObjectId blockId) {
    Database* db = blockId.database();
    if (!db || blockId.isErased())
        return {};
    IdMapping map;
    IdPair pair;
    if (Database::deepCloneObjects({blockId}, db->blockTableId(), map) != Status::Ok ||
        !map.compute(blockId, pair))
        return {};
    return pair.value;
}

} // namespace

bool BlockDrawnEntity::drawsKind(const std::string& dxfName) {
    return kindNamed(dxfName) != nullptr;
}

Matrix3d BlockDrawnEntity::placement(const ResBuf* items) const {
    const BlockDrawnKind* kind = kindNamed(m_dxfName);
    return kind ? kind->placement(items) : Matrix3d{};
}

bool BlockDrawnEntity::worldDraw(WorldDraw* context) const {
    drawBlock(context->geometry(), m_block, placement(m_items.get()));
    return true;
}

Status BlockDrawnEntity::getGeomExtents(geom::Extents3d& extents) const {
    return geomExtentsBestFit(extents, {});
}

Status BlockDrawnEntity::geomExtentsBestFit(geom::Extents3d& extents, const Matrix3d& parentXform) const {
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    drawBlock(recorder.geometry(), m_block, parentXform * placement(m_items.get()));
    extents = graphicsExtents(recorder.graphics());
    return extents.isValid() ? Status::Ok : Status::NotApplicable;
}

Status BlockDrawnEntity::transformBy(const Matrix3d& xform) {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    ResBufPtr moved(transformedKeptItems(m_dxfName, m_items.get(), xform));
    if (!moved)
        return Status::NotApplicable;
    // The content moves so that, placed as the moved items place it, it stands where the transform
    // puts what it showed.
    const Matrix3d before = placement(m_items.get());
    const Matrix3d after = placement(moved.get());
    if (after.isSingular())
        return Status::NotApplicable;
    transformBlockContent(m_block, after.inverse() * xform * before);
    m_items = std::move(moved);
    return Status::Ok;
}

Status BlockDrawnEntity::getTransformedCopy(const Matrix3d& xform, Entity*& copy) const {
    copy = nullptr;
    // Items that cannot take the transform leave no copy of the block behind.
    if (!ResBufPtr(transformedKeptItems(m_dxfName, m_items.get(), xform)))
        return Status::NotApplicable;
    std::unique_ptr<BlockDrawnEntity> drawn(rxCast<BlockDrawnEntity>(cloneEntity()));
    if (!drawn)
        return Status::NotApplicable;
    if (const ObjectId block = copiedBlock(m_block); !block.isNull()) {
        drawn->m_block = block;
        // A reference among the items to the block (a table's 343) names the copy's.
        for (ResBuf* item = drawn->m_items.get(); item; item = item->rbnext)
            if (rbStorageOf(item->restype) == RbStorage::Id && item->resval.rlname == m_block)
                item->resval.rlname = block;
    }
    if (const Status status = drawn->transformBy(xform); status != Status::Ok)
        return status;
    copy = drawn.release();
    return Status::Ok;
}

void BlockDrawnEntity::getShownBlocks(std::vector<ObjectId>& blocks) const {
    if (!m_block.isNull())
        blocks.push_back(m_block);
}

ResBuf* BlockDrawnEntity::namedItems() const {
    ResBuf* items = copyRbChain(m_items.get());
    auto* name = const_cast<ResBuf*>(firstItem(items, kBlockNameCode));
    if (ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead, true); block && name)
        setRbString(name, block->getName());
    return items;
}

ResBuf* BlockDrawnEntity::entityList(bool withXData) const {
    ResBuf* head = listHead();
    ResBuf* tail = lastRb(head);
    appendEntityItems(tail);
    tail->rbnext = namedItems();
    tail = lastRb(tail);
    if (withXData)
        appendXDataSection(tail);
    return head;
}

void BlockDrawnEntity::dumpItems(ResBuf*& tail) const {
    appendEntityItems(tail);
    tail->rbnext = namedItems();
    tail = lastRb(tail);
}

Status BlockDrawnEntity::dwgOutFields(DwgFiler& filer) const {
    Entity::dwgOutFields(filer);
    const bool cloning =
        filer.filerType() == FilerType::DeepClone || filer.filerType() == FilerType::WblockClone;
    filer.writeString(m_dxfName);
    filer.writeId(m_block, cloning ? IdKind::HardOwnership : IdKind::HardPointer);
    writeRbChain(filer, m_items.get());
    return filer.status();
}

Status BlockDrawnEntity::dwgInFields(DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != Status::Ok)
        return filer.status();
    std::string dxfName;
    ObjectId block;
    if (filer.readString(dxfName) != Status::Ok || filer.readId(block) != Status::Ok)
        return filer.status();
    ResBufPtr items(readRbChain(filer));
    if (filer.status() != Status::Ok)
        return filer.status();
    m_dxfName = std::move(dxfName);
    m_block = block;
    m_items = std::move(items);
    return Status::Ok;
}

} // namespace cad
