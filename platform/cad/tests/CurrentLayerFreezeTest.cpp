// Freezing layers: the drawing's current layer stays thawed, every other layer freezes and thaws.

#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

struct FreezeCase {
    const char* name;
    // Only current-layer cases use db.clayer(); the others freeze or thaw a newly added layer.
    bool current; // the layer frozen is the drawing's current one
    bool frozen;  // frozen (true) or thawed (false)
    Status expected;
    // The frozen state read back after the call, whatever the call returned.
    bool frozenAfter;
};

class LayerFreeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(LayerFreeze, RefusesOnlyToFreezeTheCurrentLayer) {
    const FreezeCase& c = GetParam();
    Database db;
    const ObjectId other = testsupport::addLayer(db, {.name = "OTHER"});
    const ObjectId layer = c.current ? db.clayer() : other;
    ObjectPtr<LayerTableRecord> record(layer, OpenMode::ForWrite);
    ASSERT_TRUE(record);
    // Freezing the current layer returns InvalidInput and leaves it thawed, while thawing it is
    // allowed.
    EXPECT_EQ(record->setIsFrozen(c.frozen), c.expected);
    EXPECT_EQ(record->isFrozen(), c.frozenAfter);
}

// Each case's name becomes its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Layers, LayerFreeze,
                         ::testing::Values(FreezeCase{"FreezeCurrent", true, true, Status::InvalidInput,
                                                      false},
                                           FreezeCase{"ThawCurrent", true, false, Status::Ok, false},
                                           FreezeCase{"FreezeOther", false, true, Status::Ok, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerFreeze, AFormerCurrentLayerFreezesOnceAnotherIsCurrent) {
    Database db;
    const ObjectId zero = db.clayer();
    const ObjectId other = testsupport::addLayer(db, {.name = "OTHER"});
    // The refusal depends on which layer is current at the time of the call, so once another layer
    // is current, layer zero freezes normally.
    ASSERT_EQ(db.setClayer(other), Status::Ok);
    ObjectPtr<LayerTableRecord> record(zero, OpenMode::ForWrite);
    EXPECT_EQ(record->setIsFrozen(true), Status::Ok);
    EXPECT_TRUE(record->isFrozen());
}

} // namespace
