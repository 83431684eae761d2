// An entity of another program's class read by DXFIN stands in the drawing as a placeholder whose
// extents are the box of its points (groups 10 to 18), widened by its 40 and 41 values: a crossing
// window over that box finds it.
#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "hostapp/selection/SelectionSets.h"

#include "DxfInHostTest.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;

// A wall of another program from (0,0) to (1000,0), 120 wide on either side of its axis.
constexpr const char* kWallDxf = "0\nSECTION\n2\nENTITIES\n"
                                 "0\nTCH_WALL\n5\n2A\n8\nWALLS\n"
                                 "10\n0.0\n20\n0.0\n30\n0.0\n11\n1000.0\n21\n0.0\n31\n0.0\n"
                                 "40\n120.0\n41\n120.0\n"
                                 "0\nENDSEC\n0\nEOF\n";

class ForeignEntityDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        folder.write("walls.dxf", kWallDxf);
        readIn("walls.dxf");
    }
};

TEST_F(ForeignEntityDxfTest, ItsPointsAndWidthsAreItsExtents) {
    Database& db = *DocumentManager::instance().currentDocument()->database();
    const std::vector<ObjectId> ids =
        ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds();
    ASSERT_EQ(ids.size(), 1u);
    ObjectPtr<PlaceholderEntity> wall(ids.front(), OpenMode::ForRead);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->dxfName(), "TCH_WALL");
    geom::Extents3d extents;
    ASSERT_EQ(wall->getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents, (geom::Extents3d{{-120, -120, 0}, {1120, 120, 0}}));
}

struct CrossingCase {
    const char* name;
    geom::Point3d first;
    geom::Point3d second;
    bool found;
};

class WallCrossing : public ForeignEntityDxfTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(WallCrossing, FindsTheWallWhereItsBoxIs) {
    const CrossingCase& c = GetParam();
    SelectionSets& sets = SelectionSets::instance();
    SelectionSetName set = 0;
    const int status = sets.select("C", {c.first, c.second}, nullptr, set);
    if (!c.found) {
        EXPECT_EQ(status, RTERROR);
        return;
    }
    ASSERT_EQ(status, RTNORM);
    std::int32_t length = 0;
    EXPECT_EQ(sets.length(set, length), RTNORM);
    EXPECT_EQ(length, 1);
    sets.free(set);
}

INSTANTIATE_TEST_SUITE_P(Dxfin, WallCrossing,
                         ::testing::Values(CrossingCase{"AcrossTheAxis", {400, -500, 0}, {600, 500, 0}, true},
                                           CrossingCase{"OverOneFace", {400, 100, 0}, {600, 300, 0}, true},
                                           CrossingCase{"PastTheEnd", {1110, -10, 0}, {1300, 10, 0}, true},
                                           CrossingCase{"BesideIt", {400, 200, 0}, {600, 300, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
