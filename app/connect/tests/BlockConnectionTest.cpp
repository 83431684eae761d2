// The connection commands that join blocks to trays and to each other (kqconnbl, kqconnbbl,
// kqconnbbb), the point-by-point line kqconnpl and drawtest. The box "308-端子箱" spans 200 x 100
// from its insertion point, so a box at (x, y) has the link points (x, y+50), (x+100, y),
// (x+200, y+50) and (x+100, y+100).

#include "ConnectFixture.h"

#include "app/core/AutoTray.h"

#include "toolkit/CKQEnt.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"

#include <cmath>

namespace {

using testsupport::ConnectHost;
using testsupport::DrawnLine;
using testsupport::kBoxBlock;
using testsupport::kBroadcastLayer;
using testsupport::kSpeakerBlock;
using testsupport::kUnconfiguredBlock;
using Points = std::vector<geom::Point3d>;

class BlockConnection : public ConnectHost {
protected:
    static void expectLines(const std::vector<Points>& expected) {
        const std::vector<DrawnLine> lines = connectionLines();
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            ASSERT_EQ(lines[k].vertices.size(), expected[k].size()) << "line " << k;
            for (std::size_t v = 0; v < expected[k].size(); ++v) {
                EXPECT_NEAR(lines[k].vertices[v].x, expected[k][v].x, 1e-6)
                    << "line " << k << " vertex " << v;
                EXPECT_NEAR(lines[k].vertices[v].y, expected[k][v].y, 1e-6)
                    << "line " << k << " vertex " << v;
            }
            EXPECT_EQ(lines[k].tag, "1") << "line " << k;
            EXPECT_FALSE(lines[k].rounded) << "line " << k;
        }
    }
};

TEST_F(BlockConnection, EachBlockGoesToTheNearestPointOfTheVisibleTrays) {
    testsupport::addLayer(drawing(), {.name = "关闭", .off = true});
    addTray({{0, 0, 0}, {6000, 0, 0}});
    // Nearer to every block, but on a layer that is off.
    addTray({{0, 900, 0}, {6000, 900, 0}}, false, "关闭");
    const FCRefInfo box = placeTagged(kBoxBlock, {1000, 1000, 0});
    const FCRefInfo other = placeTagged(kBoxBlock, {3000, 500, 0});
    const FCRefInfo unconfigured = placeTagged(kUnconfiguredBlock, {4000, 1000, 0});
    run("kqconnbl", pick(box.id) + pick(other.id) + pick(unconfigured.id) + "\n");
    // The line block's four link points are as near; the first, its left end, wins.
    expectLines(
        {{{1100, 1000, 0}, {1100, 0, 0}}, {{3100, 500, 0}, {3100, 0, 0}}, {{4000, 1000, 0}, {4000, 0, 0}}});
    const std::vector<DrawnLine> lines = connectionLines();
    EXPECT_EQ(lines[0].layer, kBroadcastLayer);
    EXPECT_EQ(lines[1].layer, kBroadcastLayer);
    EXPECT_EQ(lines[2].layer, "0");
    EXPECT_NE(transcript().find("\n\n请选择要连接的块"), std::string::npos);
    expectBalanced();
}

TEST_F(BlockConnection, WithTheAutomaticTrayOffTheLineEndsOnThePickedSegment) {
    SetAutoTray(false);
    addTray({{0, 0, 0}, {6000, 0, 0}, {6000, 3000, 0}});
    const FCRefInfo box = placeTagged(kBoxBlock, {5000, 1000, 0});
    // The tray's upright segment is nearer to the box (800 from its right side).
    run("kqconnbl", pick(box.id) + "\n3000,0\n");
    EXPECT_NE(transcript().find("\n请选择指定的桥架:"), std::string::npos);
    expectLines({{{5100, 1000, 0}, {5100, 0, 0}}});
    expectBalanced();
}

TEST_F(BlockConnection, APickOnTheClosingSegmentOfAClosedTrayTakesThatSegment) {
    SetAutoTray(false);
    addTray({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}}, true);
    const FCRefInfo box = placeTagged(kBoxBlock, {500, 2000, 0});
    run("kqconnbl", pick(box.id) + "\n0,1000\n");
    expectLines({{{500, 2050, 0}, {0, 2050, 0}}});
}

TEST_F(BlockConnection, PickingSomethingElseThanATrayEndsTheCommand) {
    SetAutoTray(false);
    addTray({{0, 0, 0}, {6000, 0, 0}});
    addLine({0, 500, 0}, {6000, 500, 0});
    const FCRefInfo box = placeTagged(kBoxBlock, {1000, 1000, 0});
    run("kqconnbl", pick(box.id) + "\n3000,500\n");
    expectLines({});
    expectBalanced();
}

TEST_F(BlockConnection, ADrawingWithoutAVisibleTrayAsksForNothing) {
    CKQEnt::SetShow(addTray({{0, 0, 0}, {6000, 0, 0}}), false);
    const FCRefInfo box = placeTagged(kBoxBlock, {1000, 1000, 0});
    run("kqconnbl", pick(box.id) + "\n");
    EXPECT_EQ(transcript(), "\n图纸上没有找到桥架。");
    expectLines({});
    expectBalanced();
}

TEST_F(BlockConnection, TwoBlocksMeetHalfwayAndGoOnToTheTray) {
    addTray({{0, 0, 0}, {6000, 0, 0}});
    const FCRefInfo first = placeTagged(kBoxBlock, {1000, 1000, 0});
    const FCRefInfo second = placeTagged(kSpeakerBlock, {1750, 1050, 0});
    run("kqconnbbl", pick(first.id) + pick(second.id) + "\n");
    // The speaker's box spans 300 x 300 about its centre: its left link point is (1600, 1050).
    expectLines({{{1200, 1050, 0}, {1400, 1050, 0}}, {{1600, 1050, 0}, {1400, 1050, 0}, {1400, 0, 0}}});
    expectBalanced();
}

TEST_F(BlockConnection, OneBlockIsNoPair) {
    addTray({{0, 0, 0}, {6000, 0, 0}});
    const FCRefInfo box = placeTagged(kBoxBlock, {1000, 1000, 0});
    run("kqconnbbl", pick(box.id) + "\n");
    expectLines({});
    EXPECT_EQ(transcript().find("不能少于"), std::string::npos);
}

// kqconnbbb: the boxes' insertion points in selection order and the lines of the shortest chain.
struct ChainCase {
    const char* name;
    Points boxes;
    std::vector<Points> lines;
};

class Chain : public BlockConnection, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(Chain, JoinsNearestLinkPointsAlongTheShortestChain) {
    std::string picks;
    for (const geom::Point3d& at : GetParam().boxes)
        picks += pick(placeTagged(kBoxBlock, at).id);
    run("kqconnbbb", picks + "\n");
    expectLines(GetParam().lines);
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Chain,
    ::testing::Values(
        // Every start gives three sides; the first start keeps it, and the sides join link points.
        ChainCase{"Square",
                  {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}},
                  {{{200, 50, 0}, {1000, 50, 0}},
                   {{1100, 100, 0}, {1100, 1000, 0}},
                   {{1000, 1050, 0}, {200, 1050, 0}}}},
        // Starting at the first block selected costs 5000, at the second 4000 (the last ties it).
        ChainCase{
            "Row",
            {{1000, 0, 0}, {0, 0, 0}, {1500, 0, 0}, {4000, 0, 0}},
            {{{200, 50, 0}, {1000, 50, 0}}, {{1200, 50, 0}, {1500, 50, 0}}, {{1700, 50, 0}, {4000, 50, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockConnection, AChainNeedsTwoBlocks) {
    const FCRefInfo box = placeTagged(kBoxBlock, {1000, 1000, 0});
    run("kqconnbbb", pick(box.id) + "\n");
    EXPECT_NE(transcript().find("\n你选择的图块不能少于2"), std::string::npos);
    expectLines({});
}

// kqconnpl: the points answered, the line drawn and the layer it is on.
struct PointsCase {
    const char* name;
    const char* answers;
    Points vertices;
    const char* layer;
};

class PointByPoint : public BlockConnection, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(PointByPoint, SnapsToTheLinkPointsOfTheReferencesPickedNear) {
    // The speaker's link points: its centre, the corners of its 300 x 300 box and their midpoints.
    placeTagged(kSpeakerBlock, {3000, 3000, 0});
    run("kqconnpl", GetParam().answers);
    expectLines({GetParam().vertices});
    EXPECT_EQ(connectionLines().front().layer, GetParam().layer);
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PointByPoint,
    ::testing::Values(
        // Within 1 of the circle at 45 degrees: its nearest link point is the corner 62 away.
        PointsCase{"FirstPointSnaps",
                   "3106.5,3106.5\n0,0\n0,500\n\n",
                   {{3150, 3150, 0}, {0, 0, 0}, {0, 500, 0}},
                   kBroadcastLayer},
        PointsCase{"LastPointSnaps", "0,0\n3000.5,2850.5\n", {{0, 0, 0}, {3000, 2850, 0}}, kBroadcastLayer},
        PointsCase{"NothingSnaps", "0,0\n10,10\n*cancel*\n", {{0, 0, 0}, {10, 10, 0}}, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockConnection, ALineNeedsTwoPoints) {
    run("kqconnpl", "0,0\n\n");
    expectLines({});
    expectBalanced();
}

TEST_F(BlockConnection, DrawtestDrawsASegmentAndItsParallelsTenToEitherSide) {
    run("drawtest", "");
    const double dx = -4 / std::sqrt(52.0) * 10;
    const double dy = 6 / std::sqrt(52.0) * 10;
    const Points expected[] = {{{1, 4, 0}, {7, 8, 0}},
                               {{1 + dx, 4 + dy, 0}, {7 + dx, 8 + dy, 0}},
                               {{1 - dx, 4 - dy, 0}, {7 - dx, 8 - dy, 0}}};
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    const cad::ObjectIdArray drawn = space->entityIds();
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const Points vertices = verticesOf(drawn[k]);
        ASSERT_EQ(vertices.size(), 2u);
        for (std::size_t v = 0; v < 2; ++v) {
            EXPECT_NEAR(vertices[v].x, expected[k][v].x, 1e-9) << k;
            EXPECT_NEAR(vertices[v].y, expected[k][v].y, 1e-9) << k;
        }
    }
}

} // namespace
