// The older equipment reference: its record after the block reference's fields, its link points in
// world coordinates; and the helper that places the ceiling speaker outlet box by hand.

#include "EquipRefFixture.h"

#include "entities/trays/equipref/FCRef.h"
#include "entities/trays/equipref/FCRefData.h"

#include "cad/BlockTable.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using testsupport::IsNear;

using FCRefTest = testsupport::EquipRefDrawing;

// Within a flat tolerance.
void expectPoints(const cad::Point3dArray& got, const cad::Point3dArray& expected) {
    // An ASSERT here returns from this helper only, and it stops before indexing past the shorter
    // array.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_THAT(got[i], IsNear(expected[i])) << i;
}

TEST_F(FCRefTest, TheRecordKeepsTheLinkPointsAfterTheBlockReference) {
    FCRef source;
    source.setBlockTableRecord(addBox("BOX"));
    source.setPosition({10, 20, 0});
    source.setLinkPoints({{50, 25, 0}, {0, 0, 0}});
    std::vector<std::uint8_t> bytes;
    {
        cad::HandleIds ids(db);
        cad::MemoryFiler out(cad::FilerType::File, ids);
        ASSERT_EQ(source.dwgOutFields(out), cad::Status::Ok);
        bytes = out.bytes();
    }
    FCRef read;
    {
        cad::HandleIds ids(db);
        cad::MemoryFiler in(cad::FilerType::File, ids, bytes);
        ASSERT_EQ(read.dwgInFields(in), cad::Status::Ok);
    }
    expectPoints(read.linkPoints(), source.linkPoints());
    EXPECT_THAT(read.position(), IsNear({10, 20, 0}));

    // A record cut inside its points is refused and leaves the points as they were.
    bytes.resize(bytes.size() - 4);
    FCRef cut;
    cut.setLinkPoints({{1, 1, 0}});
    cad::HandleIds ids(db);
    cad::MemoryFiler in(cad::FilerType::File, ids, bytes);
    EXPECT_NE(cut.dwgInFields(in), cad::Status::Ok);
    expectPoints(cut.linkPoints(), {{1, 1, 0}});
}

TEST_F(FCRefTest, LinkPointsInTheWorldFollowPositionAndRotation) {
    FCRef ref;
    ref.setBlockTableRecord(addBox("BOX"));
    ref.setPosition({1000, 1000, 0});
    ref.setRotation(std::numbers::pi / 2);
    ref.setLinkPoints({{100, 0, 0}, {0, 50, 0}});
    // The preset point stays first, because GetWcsLinePoint appends. Rotated 90 degrees, (100,0)
    // becomes (0,100) and (0,50) becomes (-50,0); each is then offset by the position (1000,1000).
    cad::Point3dArray world{{7, 7, 7}};
    ref.GetWcsLinePoint(world);
    expectPoints(world, {{7, 7, 7}, {1000, 1100, 0}, {950, 1000, 0}});
}

TEST_F(FCRefTest, TheHelperPlacesTheOutletBoxAndMarksNothingWithoutAnId) {
    // This is the block that draw places, under its exact name.
    addBox("301-吸顶喇叭出线盒");
    testsupport::feed("500,600\n");
    FCRefData helper;
    // Returns 1 once the fed point ends the drag; with the helper's id still null nothing is
    // marked, which shows as no DEVERERE xdata on the placed FNCRef.
    ASSERT_EQ(helper.draw(), 1);
    EXPECT_TRUE(helper.id.isNull());
    cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForRead);
    const std::vector<cad::ObjectId> ids = space->entityIds();
    // There is exactly one entity: the placed reference, with no plain block reference left behind
    // from the drag.
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectPtr<FNCRef> placed(ids.front(), cad::OpenMode::ForRead);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->xData("DEVERERE"), nullptr);

    // Escape at the drag places nothing.
    testsupport::feed("*cancel*\n");
    // A cancelled drag returns 0.
    EXPECT_EQ(FCRefData().draw(), 0);
    EXPECT_EQ(
        cad::ObjectPtr<cad::BlockTableRecord>(db.modelSpaceId(), cad::OpenMode::ForRead)->entityIds().size(),
        1u);
    // Drops unread input so it cannot reach later tests.
    testsupport::clearInput();
}

} // namespace
