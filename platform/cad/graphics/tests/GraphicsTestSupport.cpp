#include "GraphicsTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace graphicstest {

using namespace cad;

ObjectId addLayer(Database& db, const LayerSpec& spec) {
    ObjectPtr<LayerTable> layers(db.layerTableId(), OpenMode::ForWrite);
    auto* layer = new LayerTableRecord;
    layer->setName(spec.name);
    layer->setColorIndex(spec.color);
    layer->setLineWeight(spec.lineWeight);
    layer->setIsOff(spec.off);
    layer->setIsFrozen(spec.frozen);
    layer->setIsPlottable(spec.plottable);
    if (!spec.linetype.isNull())
        layer->setLinetypeObjectId(spec.linetype);
    ObjectId id;
    EXPECT_EQ(layers->add(layer, id), Status::Ok);
    layer->close();
    return id;
}

ObjectId addLinetype(Database& db, const char* name, std::vector<double> dashes) {
    ObjectPtr<LinetypeTable> linetypes(db.linetypeTableId(), OpenMode::ForWrite);
    auto* linetype = new LinetypeTableRecord;
    linetype->setName(name);
    linetype->setDashes(std::move(dashes));
    ObjectId id;
    EXPECT_EQ(linetypes->add(linetype, id), Status::Ok);
    linetype->close();
    return id;
}

ObjectId addEntity(Database& db, Entity* entity, ObjectId block) {
    ObjectPtr<BlockTableRecord> space(block.isNull() ? db.modelSpaceId() : block, OpenMode::ForWrite);
    ObjectId id;
    EXPECT_EQ(space->appendEntity(entity, id), Status::Ok);
    entity->close();
    return id;
}

ObjectId addBlock(Database& db, const std::string& name, const std::vector<Entity*>& entities) {
    ObjectId id;
    {
        ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForWrite);
        auto* block = new BlockTableRecord;
        block->setName(name);
        EXPECT_EQ(blocks->add(block, id), Status::Ok);
        block->close();
    }
    for (Entity* entity : entities)
        addEntity(db, entity, id);
    return id;
}

RecordedGraphics recordModelSpace(const Database& db) {
    GraphicsRecorder recorder;
    EXPECT_TRUE(recorder.drawBlockContents(db.modelSpaceId()));
    return recorder.takeGraphics();
}

RecordedGraphics recordEntity(const Entity& entity) {
    GraphicsRecorder recorder;
    recorder.geometry().draw(entity);
    return recorder.takeGraphics();
}

std::vector<PrimitiveKind> kindsOf(const RecordedGraphics& graphics) {
    std::vector<PrimitiveKind> kinds;
    for (const GraphicPrimitive& primitive : graphics)
        kinds.push_back(primitive.kind);
    return kinds;
}

geom::Point3d arcPointAt(const RecordedArc& arc, double t) {
    return arc.center + arc.majorAxis * std::cos(t) + arc.minorAxis * std::sin(t);
}

} // namespace graphicstest
