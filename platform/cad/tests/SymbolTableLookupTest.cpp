// A symbol table finds a record by its name in any letter case of the 26 ASCII letters; other bytes
// (a Chinese name) must match exactly, and a name longer or shorter than the record's is another name.

#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace cad;

namespace {

TEST(SymbolTableLookupTest, FindsARecordByItsNameInAnyLetterCase) {
    Database db;
    const ObjectId equip = testsupport::addLayer(db, {"Equip-2"});
    const ObjectId legend = testsupport::addLayer(db, {"KQ弱电图例"});
    ObjectPtr<LayerTable> layers(db.layerTableId(), OpenMode::ForRead);
    ASSERT_TRUE(layers);
    // The record each name finds; null: none.
    const std::pair<std::string, ObjectId> lookups[] = {
        {"Equip-2", equip}, {"EQUIP-2", equip},     {"equip-2", equip}, {"Equip", {}},
        {"Equip-22", {}},   {"kq弱电图例", legend}, {"KQ弱电图", {}},   {"", {}}};
    for (const auto& [asked, record] : lookups) {
        SCOPED_TRACE(asked);
        ObjectId id;
        EXPECT_EQ(layers->getAt(asked, id), record.isNull() ? Status::KeyNotFound : Status::Ok);
        EXPECT_EQ(id, record);
        EXPECT_EQ(layers->has(asked), !record.isNull());
    }
}

} // namespace
