// CKQBlkInfo: the record of a block reference, its box points in block and world coordinates, and
// filling it by inserting a reference.

#include "BlockDrawing.h"
#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "geom/Angles.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "toolkit/CKQBlkInfo.h"

#include <optional>

namespace {

using namespace cad;
using geom::Point3d;

class CKQBlkInfoTest : public testsupport::BlockDrawing {
protected:
    static void expectNear(Point3d actual, Point3d expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
    // The ASSERT on the sizes ends only this helper, not the test, and it skips the point
    // comparisons when the sizes differ.
    static void expectNear(const Point3dArray& actual, const Point3dArray& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            expectNear(actual[i], expected[i]);
    }
    // A block whose entities span (0, 0, 0) to (10, 4, 0).
    ObjectId panel() { return addBlock("Panel", {new Line({0, 0, 0}, {10, 4, 0})}); }
};

// Block point (1, 1) scaled by (2, 3) becomes (2, 3). Turned a quarter it becomes (-3, 2), and
// adding (100, 50) gives (97, 52). The result's z is 0 even though both the point and the position
// have a z.
TEST_F(CKQBlkInfoTest, MapsBlockPointsToTheWorldInPlan) {
    CKQBlkInfo info;
    info.position = {100, 50, 7};
    info.rotation = geom::kPi / 2;
    info.scale = {2, 3, 1};
    expectNear(info.GetEntPoint({1, 1, 5}), {97, 52, 0});
}

TEST_F(CKQBlkInfoTest, FillsTheBoxPointsFromTheDefinitionsExtents) {
    const ObjectId ref = addReference(panel(), {100, 50, 0}, geom::kPi / 2, {2, 2, 1});
    const CKQBlkInfo info(ref);
    EXPECT_EQ(info.id, ref);
    EXPECT_EQ(info.blockName, "Panel");
    EXPECT_DOUBLE_EQ(info.xScale, 2);
    EXPECT_EQ(info.scale, (Scale3d{2, 2, 1}));
    expectNear(info.position, {100, 50, 0});
    // The corners run anticlockwise from the minimum point. The edge midpoints run left, bottom,
    // right, top.
    expectNear(info.corners, {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}});
    expectNear(info.edgeMidpoints, {{0, 2, 0}, {5, 0, 0}, {10, 2, 0}, {5, 4, 0}});
    // Slot 9 of boxPoints is the box centre, while slot 8 keeps its default value.
    expectNear(info.boxPoints[9], {5, 2, 0});
    EXPECT_EQ(info.boxPoints[8], Point3d());
    // Scaled by 2 and turned a quarter: block (x, y) lies at (100 - 2y, 50 + 2x).
    expectNear(info.centre, {96, 60, 0});
    expectNear(info.worldCorners, {{100, 50, 0}, {100, 70, 0}, {92, 70, 0}, {92, 50, 0}});
    expectNear(info.worldEdgeMidpoints, {{96, 50, 0}, {100, 60, 0}, {96, 70, 0}, {92, 60, 0}});
}

TEST_F(CKQBlkInfoTest, FillingAgainGrowsTheExtentsToTheUnionOfBothDefinitions) {
    CKQBlkInfo info(addReference(panel(), {}));
    info.id = addReference(addBlock("Post", {new Line({-5, 1, 0}, {2, 9, 0})}), {});
    // Greatdata rereads the record from the new id. The corners grow to the union of Panel's box,
    // 0..10 by 0..4, and Post's, -5..2 by 1..9, giving -5..10 by 0..9.
    info.Greatdata();
    EXPECT_EQ(info.blockName, "Post");
    expectNear(info.corners, {{-5, 0, 0}, {10, 0, 0}, {10, 9, 0}, {-5, 9, 0}});
}

TEST_F(CKQBlkInfoTest, AnIdThatIsNoReferenceKeepsTheGeometryAndEmptiesTheName) {
    CKQBlkInfo info(addReference(panel(), {1, 2, 0}));
    info.id = addLine();
    // With a line as the id, only the name is emptied. The position and corners from the earlier
    // fill stay.
    info.Greatdata();
    EXPECT_EQ(info.blockName, "");
    expectNear(info.position, {1, 2, 0});
    expectNear(info.corners[2], {10, 4, 0});
}

// Clearing or changing the copy's arrays leaves the source's unchanged, and assignment copies the
// name and arrays as well.
TEST_F(CKQBlkInfoTest, ACopyOwnsItsArrays) {
    const CKQBlkInfo source(addReference(panel(), {}));
    CKQBlkInfo copy = source;
    copy.corners.clear();
    copy.worldEdgeMidpoints[0] = {9, 9, 9};
    EXPECT_EQ(source.corners.size(), 4u);
    expectNear(source.worldEdgeMidpoints[0], {0, 2, 0});
    CKQBlkInfo assigned;
    assigned = source;
    EXPECT_EQ(assigned.blockName, "Panel");
    EXPECT_EQ(assigned.corners, source.corners);
}

TEST_F(CKQBlkInfoTest, InsertingKeepsTheNewReferenceOrLeavesTheRecordWithANullId) {
    panel();
    CKQBlkInfo info;
    // Panel already exists in the drawing, so it is inserted at (10, 0) scaled by 2. Corner (10,
    // 4) becomes (20, 8) and lands at (30, 8).
    EXPECT_EQ(info.insterbm("unused.dwg", "Panel", {10, 0, 0}, 0, 2, 0, 0), 1);
    EXPECT_FALSE(info.id.isNull());
    EXPECT_EQ(info.blockName, "Panel");
    expectNear(info.worldCorners[2], {30, 8, 0});

    shared::CommandLine::instance().clear();
    const Point3dArray corners = info.worldCorners;
    // The file is missing and the block is unknown, so the call returns 0, nulls the id, keeps the
    // old world corners and writes its message to the command line.
    EXPECT_EQ(info.insterbmS(pathOf("missing.dwg"), "None", {}, 0, {1, 1, 1}, 0, 0), 0);
    EXPECT_TRUE(info.id.isNull());
    EXPECT_EQ(info.worldCorners, corners);
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(), "没有找到对应的图块/n");
}

// The user drags the new reference from the origin to the point clicked; a cancelled drag or a block
// found nowhere places nothing and leaves the record as it was but for its null id.
TEST_F(CKQBlkInfoTest, InsertingByDragKeepsThePlacedReferenceOrLeavesTheRecordWithANullId) {
    // Each case names the queued input, whether a reference is placed and where, the expected
    // command-line transcript, and the input left unread.
    const struct {
        const char* name;
        const char* block;
        const char* input;
        std::optional<Point3d> placedAt; // none when nothing is placed
        const char* transcript;
        const char* unread; // the input the insertion leaves, "" for none
    } cases[] = {
        {"cancelled", "Panel", "~3,3\n*cancel*\n", std::nullopt, "\n请选择插入点:", ""},
        {"missing", "None", "20,10\n", std::nullopt, "没有找到对应的图块/n", "20,10"},
        // Last: the reference it places stays.
        {"placed", "Panel", "~3,3\n20,10\n", Point3d{20, 10, 0}, "\n请选择插入点:", ""},
    };
    // Each case starts from a record filled from this reference, so a failure can be checked
    // against the record's earlier values.
    const ObjectId earlier = addReference(panel(), {1, 2, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearInput();
        testsupport::feed(c.input);
        shared::CommandLine::instance().clear();
        CKQBlkInfo info(earlier);
        const CKQBlkInfo before = info;
        // An unknown block fails before any prompt, which is why its queued point is still unread
        // afterwards.
        EXPECT_EQ(info.insterb(pathOf("missing.dwg"), c.block, geom::kPi / 2, 2), c.placedAt ? 1 : 0);
        EXPECT_EQ(shared::CommandLine::instance().transcript(), c.transcript);
        const auto* next = shared::InputQueue::instance().peek();
        EXPECT_EQ(next ? next->text : "", c.unread);
        // Model space shows whether a reference was left behind, beyond the earlier one.
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        const ObjectIdArray entities = space->entityIds();
        if (!c.placedAt) {
            EXPECT_TRUE(info.id.isNull());
            EXPECT_EQ(entities, ObjectIdArray{earlier});
            expectNear(info.position, before.position);
            expectNear(info.worldCorners, before.worldCorners);
            continue;
        }
        ASSERT_EQ(entities.size(), 2u);
        EXPECT_EQ(info.id, entities.back());
        EXPECT_EQ(info.blockName, "Panel");
        expectNear(info.position, *c.placedAt);
        // The single scale argument is applied to all three axes.
        EXPECT_EQ(info.scale, (Scale3d{2, 2, 2}));
        EXPECT_DOUBLE_EQ(info.rotation, geom::kPi / 2);
        // Scaled by 2 and turned a quarter: block (x, y) lies at (20 - 2y, 10 + 2x).
        expectNear(info.worldCorners, {{20, 10, 0}, {20, 30, 0}, {12, 30, 0}, {12, 10, 0}});
    }
    // Input left over would otherwise be read by later tests.
    testsupport::clearInput();
}

} // namespace
