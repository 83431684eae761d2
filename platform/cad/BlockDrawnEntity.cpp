#include "cad/BlockDrawnEntity.h"

#include "cad/BlockInUse.h"
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/IdMapping.h"
#include "cad/KeptKindDrawing.h"
#include "cad/KeptKinds.h"
#include "cad/KeptRecordNames.h"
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
#include <unordered_set>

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

// How the kind of that DXF name is drawn by a block of its own; null for a kind that is not.
const KeptBlockDrawing* blockDrawingOf(std::string_view dxfName) {
    const KeptKind* kind = keptKind(dxfName);
    return kind && kind->blockDrawing.placement ? &kind->blockDrawing : nullptr;
}

// The blocks whose content is being drawn or transformed now: a block that holds an entity showing
// that block again (a damaged file's) is gone through once.
thread_local std::vector<ObjectId> t_blocksInUse;

// Draws the block's entities placed by the transform.
void drawBlock(WorldGeometry& geometry, ObjectId blockId, const Matrix3d& placement) {
    const BlockInUse inUse(t_blocksInUse, blockId);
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
    const BlockInUse inUse(t_blocksInUse, blockId);
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block || !inUse.taken())
        return;
    const std::vector<ObjectId> ids = block->entityIds();
    block.close();
    for (ObjectId id : ids)
        if (ObjectPtr<Entity> entity(id, OpenMode::ForWrite); entity)
            entity->transformBy(xform);
}

// A copy of the block's content in a new anonymous block of the letter ("*D", "*T") beside it in
// its drawing, with its origin; null when it cannot be made. A named block (which another program's
// dimension may name) is copied under the letter too, never over itself.
ObjectId copiedBlock(ObjectId blockId, std::string_view letter) {
    Database* db = blockId.database();
    ObjectPtr<BlockTableRecord> source(blockId, OpenMode::ForRead);
    ObjectPtr<BlockTable> blocks(db ? db->blockTableId() : ObjectId(), OpenMode::ForWrite);
    if (!source || !blocks)
        return {};
    const std::vector<ObjectId> content = source->entityIds();
    auto block = std::make_unique<BlockTableRecord>();
    block->setOrigin(source->origin());
    source.close();
    ObjectId copy;
    if (block->setName(std::string(letter)) != Status::Ok || blocks->add(block.get(), copy) != Status::Ok)
        return {};
    block.release()->close();
    blocks.close();
    IdMapping map;
    if (content.empty() || Database::deepCloneObjects(content, copy, map) == Status::Ok)
        return copy;
    if (ObjectPtr<BlockTableRecord> made(copy, OpenMode::ForWrite); made)
        made->erase();
    return {};
}

} // namespace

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
Matrix3d tablePlacement(const ResBuf* items) {
    const Vector3d normal = normalOf(items);
    const ResBuf* position = firstItem(items, dxf::kXCoord);
    const double rotation = realOr(items, 50, 0);
    const Vector3d xAxis = planeDirection(normal, rotation) * realOr(items, 41, 1);
    const Vector3d yAxis = planeDirection(normal, rotation + geom::kPi / 2) * realOr(items, 42, 1);
    const Point3d origin = position ? objectToWorld(normal, rbPoint(position)) : Point3d::kOrigin;
    return Matrix3d::coordSystem(origin, xAxis, yAxis, normal * realOr(items, 43, 1));
}

bool BlockDrawnEntity::drawsKind(const std::string& dxfName) {
    return blockDrawingOf(dxfName) != nullptr;
}

Matrix3d BlockDrawnEntity::placement(const ResBuf* items) const {
    const KeptBlockDrawing* drawing = blockDrawingOf(m_dxfName);
    return drawing ? drawing->placement(items) : Matrix3d{};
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
    drawn->takeCopyOfBlock();
    if (const Status status = drawn->transformBy(xform); status != Status::Ok)
        return status;
    copy = drawn.release();
    return Status::Ok;
}

bool BlockDrawnEntity::takeCopyOfBlock() {
    const KeptBlockDrawing* drawing = blockDrawingOf(m_dxfName);
    const ObjectId block =
        drawing && !m_block.isNull() ? copiedBlock(m_block, drawing->blockLetter) : ObjectId();
    if (block.isNull())
        return false;
    // A reference among the items to the block (a table's 343) names the copy.
    for (ResBuf* item = m_items.get(); item; item = item->rbnext)
        if (rbStorageOf(item->restype) == RbStorage::Id && item->resval.rlname == m_block)
            item->resval.rlname = block;
    m_block = block;
    return true;
}

void BlockDrawnEntity::giveOwnBlocks(Database& db) {
    // The blocks other kinds of entity show (block references, in a layout or a block).
    std::unordered_set<ObjectId> shownByOthers;
    std::vector<BlockDrawnEntity*> drawn;
    std::vector<ObjectId> blocks;
    for (const ObjectId id : db.objectIds()) {
        const auto* entity = rxCast<Entity>(objectIn(id));
        if (!entity || entity->isErased())
            continue;
        // Nothing has the drawing open yet: an entity on a locked layer gets its copy too.
        if (const auto* one = rxCast<BlockDrawnEntity>(entity)) {
            drawn.push_back(const_cast<BlockDrawnEntity*>(one));
            continue;
        }
        blocks.clear();
        entity->getShownBlocks(blocks);
        shownByOthers.insert(blocks.begin(), blocks.end());
    }
    // The first to show an anonymous block no other kind shows keeps it. One inside the block it
    // shows (a damaged file's) keeps it too: a copy would hold a copy of itself.
    std::unordered_set<ObjectId> kept;
    for (BlockDrawnEntity* entity : drawn) {
        const ObjectId block = entity->m_block;
        const auto* record = rxCast<BlockTableRecord>(objectIn(block));
        if (!record || entity->ownerId() == block ||
            (record->isAnonymous() && !shownByOthers.contains(block) && kept.insert(block).second))
            continue;
        entity->takeCopyOfBlock();
    }
}

void BlockDrawnEntity::getShownBlocks(std::vector<ObjectId>& blocks) const {
    if (!m_block.isNull())
        blocks.push_back(m_block);
}

void BlockDrawnEntity::getNamedRecords(std::vector<ObjectId>& records) const {
    getKeptNamedRecords(database(), m_dxfName, m_items.get(), records);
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
