#include "EditorTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/editor/SysVarTable.h"

namespace cadtest {

using namespace cad;

void EditorTest::SetUp() {
    HostTest::SetUp();
    SysVarTable::instance().resetToDefaults();
}

ObjectId addLayer(Database& database, const char* name, bool frozen) {
    ObjectPtr<LayerTable> layers(database.layerTableId(), OpenMode::ForWrite);
    auto* layer = new LayerTableRecord;
    layer->setName(name);
    layer->setIsFrozen(frozen);
    ObjectId id;
    EXPECT_EQ(layers->add(layer, id), Status::Ok);
    layer->close();
    return id;
}

ObjectId addTextStyle(Database& database, const char* name) {
    ObjectPtr<TextStyleTable> styles(database.textStyleTableId(), OpenMode::ForWrite);
    auto* style = new TextStyleTableRecord;
    style->setName(name);
    ObjectId id;
    EXPECT_EQ(styles->add(style, id), Status::Ok);
    style->close();
    return id;
}

ObjectId addEntity(Database& database, Entity* entity, ObjectId block) {
    ObjectPtr<BlockTableRecord> space(block.isNull() ? database.modelSpaceId() : block, OpenMode::ForWrite);
    ObjectId id;
    EXPECT_EQ(space->appendEntity(entity, id), Status::Ok);
    entity->close();
    return id;
}

ObjectId addBlock(Database& database, const std::string& name, const std::vector<Entity*>& entities) {
    ObjectId id;
    {
        ObjectPtr<BlockTable> blocks(database.blockTableId(), OpenMode::ForWrite);
        auto* block = new BlockTableRecord;
        block->setName(name);
        EXPECT_EQ(blocks->add(block, id), Status::Ok);
        block->close();
    }
    for (Entity* entity : entities)
        addEntity(database, entity, id);
    return id;
}

} // namespace cadtest
