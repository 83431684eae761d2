#include "EditorTestSupport.h"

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

} // namespace cadtest
