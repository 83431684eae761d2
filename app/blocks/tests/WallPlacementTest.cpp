// Placing a block against the nearest wall. "308-端子箱" (a box (0,0)-(200,100)) is placed at
// (1000,1000), its box (1000,1000)-(1200,1100) with the centre (1100,1050). MoveBlockToWall puts the
// edge midpoint nearest to a straight wall on it and turns the block by the wall's angle less the
// nearest multiple of 90 degrees; TurnBlockFromWall turns the block's box away from the wall about
// the insertion point and puts that point on the wall.

#include "BlocksFixture.h"

#include "app/blocks/WallPlacement.h"

#include "toolkit/CXData.h"

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using testsupport::BlocksHost;
using testsupport::kBoxBlock;
using testsupport::Placement;

constexpr double kTolerance = 1e-6;
constexpr geom::Point3d kAt{1000, 1000, 0};

double degrees(double value) {
    return value * std::numbers::pi / 180;
}

geom::Point3d along(const geom::Point3d& from, double angleDegrees, double length) {
    return {from.x + length * std::cos(degrees(angleDegrees)),
            from.y + length * std::sin(degrees(angleDegrees)), 0};
}

// The distance of the point from the infinite line through a and b.
double offLine(const geom::Point3d& point, const geom::Point3d& a, const geom::Point3d& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::abs(dx * (point.y - a.y) - dy * (point.x - a.x)) / std::hypot(dx, dy);
}

void expectPlacement(const Placement& placed, const geom::Point3d& position, double rotation) {
    EXPECT_NEAR(placed.position.x, position.x, kTolerance);
    EXPECT_NEAR(placed.position.y, position.y, kTolerance);
    EXPECT_NEAR(std::remainder(placed.rotation - rotation, 2 * std::numbers::pi), 0, kTolerance)
        << "rotation " << placed.rotation;
}

using WallPlacement = BlocksHost;

// A straight wall the block snaps to, and the turn it ends with.
struct SnapCase {
    const char* name;
    std::vector<geom::Point3d> wall; // a line for two points, else a polyline
    double turnDegrees;
};

class SnapOntoWall : public BlocksHost, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapOntoWall, PutsAnEdgeMidpointOnTheWallAndTurnsByItsAngleWithinFortyFiveDegrees) {
    const std::vector<geom::Point3d>& wall = GetParam().wall;
    addWall(wall);
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    MoveBlockToWall(block);
    const Placement placed = placementOf(block.id);
    EXPECT_NEAR(std::remainder(placed.rotation - degrees(GetParam().turnDegrees), 2 * std::numbers::pi), 0,
                kTolerance);
    const FCRefInfo moved(block.id);
    const geom::Point3d& a = wall[wall.size() - 2];
    const geom::Point3d& b = wall.back();
    EXPECT_TRUE(std::ranges::any_of(moved.worldEdgeMidpoints, [&](const geom::Point3d& midpoint) {
        return offLine(midpoint, a, b) < kTolerance;
    })) << "no edge midpoint lies on the wall";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SnapOntoWall,
    ::testing::Values(SnapCase{"Horizontal", {{0, 1230, 0}, {3000, 1230, 0}}, 0},
                      SnapCase{"ThirtyDegrees", {{0, 1500, 0}, along({0, 1500, 0}, 30, 3000)}, 30},
                      SnapCase{"SixtyDegrees", {{0, 1500, 0}, along({0, 1500, 0}, 60, 3000)}, -30},
                      SnapCase{"PolylinesSecondSegment",
                               {{-3000, 1500, 0}, {0, 1500, 0}, along({0, 1500, 0}, 30, 3000)},
                               30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPlacement, AHorizontalWallAboveTakesTheTopMidpoint) {
    addLine({0, 1230, 0}, {3000, 1230, 0});
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    MoveBlockToWall(block);
    expectPlacement(placementOf(block.id), {1000, 1130, 0}, 0);
}

// Walls that leave the block where it is.
struct StayCase {
    const char* name;
    std::function<void(BlocksHost&)> build;
};

class NoWall : public BlocksHost, public ::testing::WithParamInterface<StayCase> {
public:
    static cad::ObjectId systemLine(BlocksHost& host, double y) {
        const cad::ObjectId line = host.addLine({0, y, 0}, {3000, y, 0});
        CXData::SetXData(line, "KQXCAD", "1");
        return line;
    }
};

TEST_P(NoWall, LeavesTheBlockWhereItWasPlaced) {
    GetParam().build(*this);
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    MoveBlockToWall(block);
    expectPlacement(placementOf(block.id), kAt, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, NoWall,
    ::testing::Values(
        StayCase{"None", [](BlocksHost&) {}},
        StayCase{"SystemsOwnLine", [](BlocksHost& host) { NoWall::systemLine(host, 1230); }},
        StayCase{"FarAway",
                 [](BlocksHost& host) {
                     host.addLine({0, 5000, 0}, {3000, 5000, 0});
                 }},
        StayCase{"Arc",
                 [](BlocksHost&) {
                     testsupport::addEntity(BlocksHost::drawing(),
                                            new cad::Arc({1100, 1050, 0}, 300, 0, std::numbers::pi));
                 }},
        StayCase{"Circle",
                 [](BlocksHost&) {
                     testsupport::addEntity(BlocksHost::drawing(), new cad::Circle({1100, 1050, 0}, 300));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPlacement, TheSystemsOwnEntitiesAreNeverWalls) {
    // Both within the first window; the system's line is the nearer.
    NoWall::systemLine(*this, 1150);
    addLine({0, 1180, 0}, {3000, 1180, 0});
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    MoveBlockToWall(block);
    expectPlacement(placementOf(block.id), {1000, 1080, 0}, 0);
}

TEST_F(WallPlacement, AnotherProgramsWallGivesItsFacesWhichAreDeletedAfterUse) {
    cad::ResBuf* list = cad::buildRbChain({{10, std::array<double, 3>{0, 1400, 0}},
                                           {11, std::array<double, 3>{3000, 1400, 0}},
                                           {40, 120.0},
                                           {41, 120.0}});
    addForeignEntity("TCH_WALL", list, {{0, 1280, 0}, {3000, 1520, 0}});
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    MoveBlockToWall(block);
    expectPlacement(placementOf(block.id), {1000, 1180, 0}, 0);
    EXPECT_EQ(modelSpaceKinds(), (std::vector<std::string>{"TCH_WALL", "KQNINSERT"}))
        << "no face is left behind";
}

// TurnBlockFromWall: the insertion point (1000,1000) moves onto the wall and the block turns about
// it by the angle towards the foot on the wall less the angle towards the box's centre plus 180
// degrees.
struct TurnCase {
    const char* name;
    std::vector<geom::Point3d> wall;
    geom::Point3d onWall;
    double turn;
};

const double kTowardsCentre = std::atan2(50.0, 100.0);

class TurnFromWall : public BlocksHost, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnFromWall, PutsTheInsertionPointOnTheWallFacingAway) {
    addWall(GetParam().wall);
    FCRefInfo block = placeBlock(kBoxBlock, kAt);
    TurnBlockFromWall(block);
    expectPlacement(placementOf(block.id), GetParam().onWall, GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, TurnFromWall,
    ::testing::Values(
        // The foot is the nearest point: the box ends up below the wall.
        TurnCase{"AlongTheWall",
                 {{0, 1230, 0}, {3000, 1230, 0}},
                 {1000, 1230, 0},
                 std::numbers::pi / 2 - kTowardsCentre + std::numbers::pi},
        // The nearest point is the wall's start: the foot on the wall's line stands in for it.
        TurnCase{"AtTheWallsEnd",
                 {{1200, 1230, 0}, {3000, 1230, 0}},
                 {1200, 1230, 0},
                 std::numbers::pi / 2 - kTowardsCentre + std::numbers::pi},
        // The nearest point is a corner of a polyline: the foot on the nearer of its two segments'
        // lines, here the vertical one through the insertion point itself.
        TurnCase{"AtAPolylinesCorner",
                 {{0, 1230, 0}, {1000, 1230, 0}, {1000, 3000, 0}},
                 {1000, 1230, 0},
                 -kTowardsCentre + std::numbers::pi}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
