// Grip editing and object snaps from scripts: "(grip #handle k dx,dy)" drags grip k of an entity
// through its grip virtuals, and point answers such as "END 10,20" snap through the object-snap
// virtual of the entity under the aperture. The recording class derived from the polyline offers
// its vertices as grips and end points and its segments' middles as middle points; the plain one
// adds nothing and snaps as the polyline does.

#include "EditTestSupport.h"

#include "shared/CommandLine.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

// A module's class derived from the lightweight polyline that changes nothing of it.
class PlainRun : public cad::Polyline {
    CAD_RX_DECLARE(PlainRun)
};
CAD_RX_DEFINE(PlainRun, cad::Polyline, "PLAINRUN")

namespace {

using namespace cad;
using testsupport::circle;
using testsupport::line;
using testsupport::recordingPolyline;
using testsupport::shapesOf;
using testsupport::shapesOfDrawing;

class GripSnapTest : public testsupport::EditCommandTest {
protected:
    static void SetUpTestSuite() {
        EditCommandTest::SetUpTestSuite();
        ASSERT_EQ(PlainRun::rxInit(), Status::Ok);
    }
    static void TearDownTestSuite() {
        PlainRun::rxUninit();
        EditCommandTest::TearDownTestSuite();
    }
    void SetUp() override {
        EditCommandTest::SetUp();
        lineHandle = "#" + objectIn(testsupport::addEntity(*db, line(0, 0, 10, 0)))->handle().text();
        testsupport::addEntity(*db, circle(20, 0, 2));
        polylineHandle = "#" + objectIn(testsupport::addEntity(*db, recordingPolyline({{0, 10}, {10, 10}, {10, 20}})))
                                   ->handle()
                                   .text();
        RecordingPolyline::calls().clear();
        CommandLine::instance().clear();
    }
    std::string lineHandle;
    std::string polylineHandle;
};

TEST_F(GripSnapTest, AGripDirectiveDragsTheGripThroughTheEntitysVirtualsAndUndoesLikeACommand) {
    const std::vector<std::string> before = testsupport::fullDump(*db);
    ASSERT_EQ(run("(grip " + polylineHandle + " 1 0,5)\n"), "");
    EXPECT_EQ(RecordingPolyline::calls(), (std::vector<std::string>{"getGripPoints", "moveGripPointsAt"}));
    EXPECT_EQ(shapesOf(*db), shapesOfDrawing({line(0, 0, 10, 0), circle(20, 0, 2),
                                              recordingPolyline({{0, 10}, {10, 15}, {10, 20}})}));
    ASSERT_EQ(run("U\n"), "");
    EXPECT_EQ(testsupport::fullDump(*db), before);
}

TEST_F(GripSnapTest, AGripThatCannotMoveFailsTheScriptAndChangesNothing) {
    const std::vector<std::string> before = testsupport::fullDump(*db);
    const struct {
        std::string directive;
        std::string failure;
    } cases[] = {
        {"(grip " + polylineHandle + " 3 0,5)", "1: entity " + polylineHandle + " has no grip 3"},
        {"(grip " + polylineHandle + " 0 up)", "1: a grip moves by dx,dy, not \"up\""},
        {"(grip " + polylineHandle + " -1 0,5)", "1: a grip number is a whole number from 0, not \"-1\""},
        {"(grip #FFFF 0 0,5)", "1: no entity #FFFF to grip"},
        {"(grip 1F 0 0,5)", "1: a grip needs an entity as #handle, not \"1F\""},
        // A line offers grips but does not move them.
        {"(grip " + lineHandle + " 0 0,5)", "1: grip 0 of entity " + lineHandle + " cannot move (status 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        EXPECT_EQ(run(c.directive + "\n"), c.failure);
        EXPECT_EQ(testsupport::fullDump(*db), before);
    }
}

// MOVE takes the circle from a snapped base point to a snapped or typed second point.
struct SnapCase {
    const char* name;
    const char* points;
    geom::Point2d center;
};

TEST_F(GripSnapTest, SnapModifiersAnswerPointsThroughTheEntityUnderTheAperture) {
    const SnapCase cases[] = {
        {"end of the nearest vertex", "END 9.6,10.3\n20,10\n", {30, 0}},
        {"middle of a segment, any letter case", "mid 4,10.4\n0,10\n", {15, 0}},
        {"end, then middle", "END 0.2,10.5\nMID 10.5,14\n", {30, 5}},
        // Nothing under the aperture, and a mode the entity does not offer, ask again.
        {"nothing under the aperture", "END 50,50\n0,0\n1,0\n", {21, 0}},
        {"a mode the entity does not offer", "CEN 10,10\n0,0\n0,1\n", {20, 1}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(std::string("MOVE\n20,2\n\n") + c.points), "");
        EXPECT_EQ(shapesOf(*db), shapesOfDrawing({line(0, 0, 10, 0), circle(c.center.x, c.center.y, 2),
                                                  recordingPolyline({{0, 10}, {10, 10}, {10, 20}})}));
        ASSERT_EQ(run("U\n"), "");
    }
    EXPECT_NE(CommandLine::instance().transcript().find("\nInvalid point."), std::string::npos);
    EXPECT_EQ(RecordingPolyline::calls().front(), "getOsnapPoints");
}

// A plain run from (30,10) bending down through (35,5) to (40,10), then straight up to (40,20).
cad::Entity* plainRun() {
    auto* run = new PlainRun;
    run->addVertexAt(0, {30, 10}, 1);
    run->addVertexAt(1, {40, 10});
    run->addVertexAt(2, {40, 20});
    return run;
}

// The built-in kinds answer every snap modifier themselves, and so does the plain derived run.
TEST_F(GripSnapTest, SnapModifiersReachTheBuiltInKindsAndTheClassesDerivedFromThem) {
    testsupport::addEntity(*db, plainRun());
    const SnapCase cases[] = {
        {"end of the line", "END 9.8,0.1\n20,0\n", {30, 0}},
        {"centre of the circle", "CEN 21.9,0.3\n25,5\n", {25, 5}},
        {"middle, then nearest on the line", "MID 4,0.2\nNEA 7,0.5\n", {22, 0}},
        {"perpendicular from the base point onto the line", "5,5\nPER 5,0.2\n", {20, -5}},
        {"middle of the run's arc", "MID 35,5.3\n35,0\n", {20, -5}},
        {"centre of the run's arc", "CEN 35.2,5.2\n35,5\n", {20, -5}},
        {"end of the run", "end 39.7,19.6\n40,21\n", {20, 1}},
        // A full circle has no ends: the prompt asks again.
        {"end of the circle", "END 21.9,0.3\n0,0\n1,1\n", {21, 1}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(std::string("MOVE\n20,2\n\n") + c.points), "");
        EXPECT_EQ(shapesOf(*db),
                  shapesOfDrawing({line(0, 0, 10, 0), circle(c.center.x, c.center.y, 2),
                                   recordingPolyline({{0, 10}, {10, 10}, {10, 20}}), plainRun()}));
        ASSERT_EQ(run("U\n"), "");
    }
    EXPECT_NE(CommandLine::instance().transcript().find("\nInvalid point."), std::string::npos);
}

} // namespace
