/*
 * Builds drawing contents for tests through the cad object model. Each helper opens the owning
 * table or block for write through ObjectPtr, adds a new record or entity, and closes that new
 * object before returning its id. Failures are reported as gtest expectations rather than
 * returned, so the test goes on and says which name failed. WorkingDrawing makes its own database
 * the DocumentManager's working database from construction to destruction, so code that looks up
 * the working drawing finds the fixture's one.
 */
#include "Drawing.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <ostream>

namespace testsupport {

using namespace cad;

namespace {

// Shared by every table helper. The record is named before add so that the table files it under
// that name, and the name is streamed into the expectation so a failed add says which record it
// was.
ObjectId addRecord(ObjectId tableId, SymbolTableRecord* record, const std::string& name) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForWrite);
    record->setName(name);
    ObjectId id;
    // EXPECT rather than ASSERT, since gtest's ASSERT can only return from a void function. A
    // failed add still reaches close and returns the id.
    EXPECT_EQ(table->add(record, id), Status::Ok) << name;
    record->close();
    return id;
}

} // namespace

// Copies every field of the spec onto the new record. The linetype is set only when the spec names
// one, so a spec without one keeps the new record's own linetype.
ObjectId addLayer(Database& db, const LayerSpec& spec) {
    auto* layer = new LayerTableRecord;
    layer->setColorIndex(spec.color);
    layer->setLineWeight(spec.lineWeight);
    layer->setIsOff(spec.off);
    layer->setIsFrozen(spec.frozen);
    layer->setIsPlottable(spec.plottable);
    layer->setIsLocked(spec.locked);
    if (!spec.linetype.isNull())
        layer->setLinetypeObjectId(spec.linetype);
    return addRecord(db.layerTableId(), layer, spec.name);
}

// Prints the name and only the flags that are set, so that gtest failure messages stay short. For
// example, {"L1", true, false, true} prints "L1 frozen off".
std::ostream& operator<<(std::ostream& out, const LayerFlags& flags) {
    return out << flags.name << (flags.frozen ? " frozen" : "") << (flags.locked ? " locked" : "")
               << (flags.off ? " off" : "");
}

// Opens the table and each record read-only and collects the flags in the order recordIds gives.
std::vector<LayerFlags> layerFlags(const Database& db) {
    std::vector<LayerFlags> found;
    ObjectPtr<LayerTable> table(db.layerTableId(), OpenMode::ForRead);
    for (ObjectId id : table->recordIds()) {
        ObjectPtr<LayerTableRecord> record(id, OpenMode::ForRead);
        found.push_back({record->getName(), record->isFrozen(), record->isLocked(), record->isOff()});
    }
    return found;
}

ObjectId addTextStyle(Database& db, const std::string& name) {
    return addRecord(db.textStyleTableId(), new TextStyleTableRecord, name);
}

ObjectId addLinetype(Database& db, const std::string& name, std::vector<double> dashes) {
    auto* linetype = new LinetypeTableRecord;
    linetype->setDashes(std::move(dashes));
    return addRecord(db.linetypeTableId(), linetype, name);
}

ObjectId addRegApp(Database& db, const std::string& name) {
    return addRecord(db.regAppTableId(), new RegAppTableRecord, name);
}

// A null block id, the default argument, selects model space. The entity is closed right after
// appending, so the caller works with the returned id from then on.
ObjectId addEntity(Database& db, Entity* entity, ObjectId block) {
    ObjectPtr<BlockTableRecord> space(block.isNull() ? db.modelSpaceId() : block, OpenMode::ForWrite);
    ObjectId id;
    EXPECT_EQ(space->appendEntity(entity, id), Status::Ok);
    entity->close();
    return id;
}

// The KeptRecord is marked hasExtents so that the given box is the one the entity reports. The
// entity is returned unappended, ready for addEntity or addBlock.
Entity* keptPlaceholder(const std::string& className, const std::string& dxfName,
                        const geom::Extents3d& extents) {
    auto* entity = new PlaceholderEntity;
    KeptRecord record;
    record.className = className;
    record.dxfName = dxfName;
    record.hasExtents = true;
    record.extents = extents;
    entity->keep(std::move(record));
    return entity;
}

// ASSERT stops the check before dereferencing an entity that failed to open. The transcript must
// equal printedBefore, a newline, and then "<DXF name> <handle> could not be transformed and was
// left as it was.", so with the default empty printedBefore it starts with "\n".
void expectLeftWholeAndNamed(ObjectId kept, const geom::Extents3d& extents,
                             const std::string& printedBefore) {
    ObjectPtr<Entity> entity(kept, OpenMode::ForRead);
    ASSERT_TRUE(entity);
    EXPECT_TRUE(entity->visible());
    geom::Extents3d now;
    ASSERT_EQ(entity->getGeomExtents(now), Status::Ok);
    EXPECT_EQ(now, extents);
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              printedBefore + "\n" + entity->dxfName() + " " + kept.handle().text() +
                  " could not be transformed and was left as it was.");
}

// The block is named and added to the block table before any entity is appended. Each entity is
// closed once appended, in the given order, and the block is closed last.
ObjectId addBlock(Database& db, const std::string& name, const std::vector<Entity*>& entities) {
    ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForWrite);
    auto* block = new BlockTableRecord;
    EXPECT_EQ(block->setName(name), Status::Ok) << name;
    ObjectId id;
    EXPECT_EQ(blocks->add(block, id), Status::Ok) << name;
    for (Entity* entity : entities) {
        EXPECT_EQ(block->appendEntity(entity), Status::Ok);
        entity->close();
    }
    block->close();
    return id;
}

// Builds one extended-data chain for the app "ACAD": the begin string, the 16-bit value 47, the
// column count including `first`, one handle per column, and the end string. Two further columns
// give a count of 3.
void linkAsColumns(ObjectId first, const ObjectIdArray& columns) {
    ResBufPtr data(buildRbChain({{dxf::kRegAppName, std::string("ACAD")},
                                 {dxf::kXdAsciiString, std::string("ACAD_MTEXT_COLUMNS_BEGIN")},
                                 {dxf::kXdInteger16, short(47)},
                                 {dxf::kXdInteger16, static_cast<short>(columns.size() + 1)}}));
    for (ObjectId column : columns)
        lastRb(data.get())->rbnext = buildRbChain({{dxf::kXdHandle, column.handle().text()}});
    lastRb(data.get())->rbnext = buildRbChain({{dxf::kXdAsciiString, std::string("ACAD_MTEXT_COLUMNS_END")}});
    // The chain is written onto `first` only; the columns themselves get no data.
    EXPECT_EQ(ObjectPtr<DbObject>(first, OpenMode::ForWrite)->setXData(data.get()), Status::Ok);
}

WorkingDrawing::WorkingDrawing() {
    DocumentManager::instance().setWorkingDatabase(&db);
}

// Clears the working database so that no later test is left pointing at this destroyed one.
WorkingDrawing::~WorkingDrawing() {
    DocumentManager::instance().setWorkingDatabase(nullptr);
}

ObjectId WorkingDrawing::addLine() {
    return add(new Line({0, 0, 0}, {1, 1, 0}));
}

void WorkingDrawing::lockEntitysLayer(ObjectId entity) {
    // The layer name carries the entity's handle text, so each entity gets a layer of its own, for
    // example "LOCKED" followed by the handle.
    const ObjectId layer = addLayer("LOCKED" + entity.handle().text());
    ObjectPtr<Entity>(entity, OpenMode::ForWrite)->setLayer(layer);
    // The entity is put on the layer first, and the layer is locked only after that.
    ObjectPtr<LayerTableRecord>(layer, OpenMode::ForWrite)->setIsLocked(true);
}

ResBufPtr WorkingDrawing::groupOf(ObjectId id, const std::string& app) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    // Yields a null group when the object cannot be opened, as well as when xData finds no group
    // for the app.
    return ResBufPtr(object ? object->xData(app) : nullptr);
}

} // namespace testsupport
