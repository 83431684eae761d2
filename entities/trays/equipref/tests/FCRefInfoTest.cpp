/*
 * Checks FCRefInfo on the EquipRefDrawing fixture: the nine link points it derives from a block's
 * extents, the description it builds from a placed reference, and placement from a missing file,
 * with a mirror and by an interactive drag. Each placement is checked by opening the new id as an
 * FNCRef.
 */
#include "EquipRefFixture.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "shared/CommandLine.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"
#include "toolkit/CKQBlk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using testsupport::EquipRefDrawing;
using testsupport::IsNear;
using FCRefInfoTest = EquipRefDrawing;

TEST(FCRefInfoLinkPoints, NinePointsOfTheBlocksBox) {
    // Order traced for extents (0,0)-(100,50): the centre (50,25), the corners counterclockwise
    // from the minimum, then the edge midpoints bottom, right, top, left.
    const cad::Point3dArray expected{{50, 25, 0}, {0, 0, 0},    {100, 0, 0}, {100, 50, 0}, {0, 50, 0},
                                     {50, 0, 0},  {100, 25, 0}, {50, 50, 0}, {0, 25, 0}};
    EXPECT_EQ(FCRefInfo::linkPointsOf(geom::Extents3d{{0, 0, 0}, {100, 50, 0}}), expected);
}

TEST_F(FCRefInfoTest, PlacingAnExistingBlockReadsNoFileAndDescribesTheNewReference) {
    const cad::ObjectId ref = placeBox({1000, 1000, 0});
    ASSERT_FALSE(ref.isNull());
    cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForRead);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->getLinkPoint().size(), 9u);
    // Closed before FCRefInfo opens the same reference to read it.
    entity.close();

    FCRefInfo info(ref);
    EXPECT_EQ(info.blockName, "BOX");
    EXPECT_THAT(info.position, IsNear({1000, 1000, 0}));
    // Index 2 is the right edge: x is 1000+100 and y is 1000+50/2 for the 100 by 50 box.
    ASSERT_EQ(info.worldEdgeMidpoints.size(), 4u);
    // Left, bottom, right, top.
    EXPECT_THAT(info.worldEdgeMidpoints[2], IsNear({1100, 1025, 0}));
}

TEST_F(FCRefInfoTest, AMissingBlockPrintsAndAppendsNothing) {
    FCRefInfo info;
    // When the file cannot be inserted, this returns 0, leaves id null and writes a transcript
    // line that names the path.
    EXPECT_EQ(info.insterbFm("/nowhere/none.dwg", "NOPE", {0, 0, 0}, 0, 1, 0, 0), 0);
    EXPECT_TRUE(info.id.isNull());
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n 插入块文件失败:/nowhere/none.dwg"),
              std::string::npos);
}

TEST_F(FCRefInfoTest, MirrorInXFlipsAboutTheBlocksOwnAxis) {
    addBox("BOX");
    const double angle = std::numbers::pi / 6;
    FCRefInfo info;
    // The arguments after the point are the rotation, scale 1, and then 1 in the slot this test
    // treats as mirror in X.
    ASSERT_EQ(info.insterbFm("", "BOX", {10, 20, 0}, angle, 1, 1, 0), 1);
    cad::ObjectPtr<FNCRef> entity(info.id, cad::OpenMode::ForRead);
    ASSERT_TRUE(entity);
    cad::Point3dArray world;
    // World indices start at 0, so index 4 holds link point 5.
    entity->GetWcsLinePoint(world);
    // Link point 5 (0,50) mirrored about the 30-degree axis lands at -50 along the block's Y.
    const geom::Point3d expected{10 + 50 * std::sin(angle), 20 - 50 * std::cos(angle), 0};
    EXPECT_THAT(world[4], IsNear(expected));
    // Link point 3 (100,0) stays on the axis.
    EXPECT_THAT(world[2], IsNear({10 + 100 * std::cos(angle), 20 + 100 * std::sin(angle), 0}));
}

TEST_F(FCRefInfoTest, InteractivePlacementTurnsTheDraggedReferenceIntoAnEquipmentReference) {
    addBox("BOX");
    // The fed point answers the drag prompt; clearInput at the end keeps unread input from
    // reaching later tests.
    testsupport::feed("300,400\n");
    FCRefInfo info;
    ASSERT_EQ(info.insterbF("", "BOX", 0, 1), 1);
    cad::ObjectPtr<FNCRef> entity(info.id, cad::OpenMode::ForRead);
    ASSERT_TRUE(entity);
    EXPECT_THAT(entity->position(), IsNear({300, 400, 0}));
    entity.close();
    int plain = 0;
    // No model-space entity may open as a plain block reference, so the dragged one must not
    // remain beside the equipment reference.
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db.modelSpaceId()))
        if (cad::ObjectPtr<cad::BlockReference> ref(id, cad::OpenMode::ForRead); ref)
            ++plain;
    EXPECT_EQ(plain, 0);
    testsupport::clearInput();
}

} // namespace
