// Grip editing and object snaps from scripts: "(grip #handle k dx,dy)" drags grip k of an entity
// through its grip virtuals, and point answers such as "END 10,20" snap through the object-snap
// virtual of the entity under the aperture. The recording class derived from the polyline offers
// its vertices as grips and end points and its segments' middles as middle points; the plain one
// adds nothing and snaps and grips as the polyline does. Every basic kind moves its own grips.

#include "EditTestSupport.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "hostapp/selection/SelectionSets.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// A module's class derived from the lightweight polyline that changes nothing of it.
class PlainRun : public cad::Polyline {
    // The class declares only its runtime class information and no members, so every grip and snap
    // it offers is the lightweight polyline's own.
    CAD_RX_DECLARE(PlainRun)
};
// Registers the class under the parent cad::Polyline with the DXF name "PLAINRUN"; SetUpTestSuite
// must call rxInit before any test builds one, and rxCast sees it as a Polyline.
CAD_RX_DEFINE(PlainRun, cad::Polyline, "PLAINRUN")

namespace {

using namespace cad;
using testsupport::circle;
using testsupport::line;
using testsupport::recordingPolyline;
using testsupport::shapesOf;
using testsupport::shapesOfDrawing;

// Each test starts from a line (0,0)-(10,0), a circle of radius 2 at (20,0) and a recording
// polyline through (0,10), (10,10) and (10,20), and keeps the line's and polyline's handles
// written as "#" plus the handle text, the form a grip directive names its entity by.
class GripSnapTest : public testsupport::EditCommandTest {
protected:
    static void SetUpTestSuite() {
        EditCommandTest::SetUpTestSuite();
        // ASSERT_EQ in a static void function only returns from it, so a failed registration
        // leaves the base suite set up while the tests that follow fail on their own.
        ASSERT_EQ(PlainRun::rxInit(), Status::Ok);
    }
    static void TearDownTestSuite() {
        // Unregisters before the base suite tears down, the reverse of the setup order.
        PlainRun::rxUninit();
        EditCommandTest::TearDownTestSuite();
    }
    void SetUp() override {
        EditCommandTest::SetUp();
        lineHandle = "#" + objectIn(testsupport::addEntity(*db, line(0, 0, 10, 0)))->handle().text();
        testsupport::addEntity(*db, circle(20, 0, 2));
        polylineHandle =
            "#" + objectIn(testsupport::addEntity(*db, recordingPolyline({{0, 10}, {10, 10}, {10, 20}})))
                      ->handle()
                      .text();
        // The calls and the command line are cleared after the drawing is built, so each test sees
        // only what its own scripts recorded and printed.
        RecordingPolyline::calls().clear();
        shared::CommandLine::instance().clear();
    }
    std::string lineHandle;
    std::string polylineHandle;
};

TEST_F(GripSnapTest, AGripDirectiveDragsTheGripThroughTheEntitysVirtualsAndUndoesLikeACommand) {
    const std::vector<std::string> before = testsupport::fullDump(*db);
    // Grip 1 of the polyline is its vertex (10,10); the offset 0,5 takes it to (10,15).
    ASSERT_EQ(run("(grip " + polylineHandle + " 1 0,5)\n"), "");
    // The directive asks the entity for its grips first and then moves them, each through its own
    // virtual, in that order.
    EXPECT_EQ(RecordingPolyline::calls(), (std::vector<std::string>{"getGripPoints", "moveGripPointsAt"}));
    EXPECT_EQ(shapesOf(*db), shapesOfDrawing({line(0, 0, 10, 0), circle(20, 0, 2),
                                              recordingPolyline({{0, 10}, {10, 15}, {10, 20}})}));
    ASSERT_EQ(run("U\n"), "");
    // Comparing the full dump, handles included, shows U takes the grip edit back as it would a
    // command.
    EXPECT_EQ(testsupport::fullDump(*db), before);
}

// The joined line starts on vertex 0 at (0,10), so dragging that grip by 0,5 takes its start to
// (0,15) whenever it is selected; the gripped polyline moves in every case, selected or not.
TEST_F(GripSnapTest, SelectedEntitiesWithAGripOnTheDraggedOneMoveItToo) {
    // A line starting on the polyline's first vertex, and a circle whose grips lie elsewhere.
    const std::string joined =
        "#" + objectIn(testsupport::addEntity(*db, line(0, 10, -10, 10)))->handle().text();
    const std::string drag = "(grip " + polylineHandle + " 0 0,5)\n";
    const std::vector<std::string> stretched =
        shapesOfDrawing({line(0, 0, 10, 0), circle(20, 0, 2),
                         recordingPolyline({{0, 15}, {10, 10}, {10, 20}}), line(0, 15, -10, 10)});
    const struct {
        const char* name;
        std::string selection;
        std::vector<std::string> after;
    } cases[] = {
        {"both selected", "(select " + joined + ")\n(select " + polylineHandle + ")\n", stretched},
        {"only the other one selected", "(select " + joined + ")\n", stretched},
        {"the other one not selected", "(select " + polylineHandle + ")\n",
         shapesOfDrawing({line(0, 0, 10, 0), circle(20, 0, 2),
                          recordingPolyline({{0, 15}, {10, 10}, {10, 20}}), line(0, 10, -10, 10)})},
    };
    const std::vector<std::string> before = testsupport::fullDump(*db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pick at 20,2 selects the circle each time; none of its grips lies on (0,10), so it
        // never moves.
        ASSERT_EQ(run(c.selection + "(select 20,2)\n" + drag), "");
        EXPECT_EQ(shapesOf(*db), c.after);
        ASSERT_EQ(run("U\n"), "");
        EXPECT_EQ(testsupport::fullDump(*db), before);
        // Clearing the pick-first set lets the next case start with nothing selected.
        SelectionSets::instance().setPickFirst({});
    }
}

// The arc is centred at (40,0) with radius 5 from 0 to pi; grip 2, its middle at (40,5), dragged
// by 0,-5 lands on the chord at (40,0).
TEST_F(GripSnapTest, AGripThatCannotMoveFailsTheScriptAndChangesNothing) {
    const std::string arcHandle =
        "#" + objectIn(testsupport::addEntity(*db, new Arc({40, 0, 0}, 5, 0, geom::kPi)))->handle().text();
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
        // The middle of a half circle dragged onto its chord leaves no arc to draw.
        {"(grip " + arcHandle + " 2 0,-5)", "1: grip 2 of entity " + arcHandle + " cannot move (status 3)"},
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
        // The pick at 20,2 lies on the circle's top, and the empty line ends the selection.
        ASSERT_EQ(run(std::string("MOVE\n20,2\n\n") + c.points), "");
        EXPECT_EQ(shapesOf(*db), shapesOfDrawing({line(0, 0, 10, 0), circle(c.center.x, c.center.y, 2),
                                                  recordingPolyline({{0, 10}, {10, 10}, {10, 20}})}));
        ASSERT_EQ(run("U\n"), "");
    }
    // The cases that ask again leave this message in the transcript.
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\nInvalid point."), std::string::npos);
    // The polyline's snap virtual is the first call it recorded.
    EXPECT_EQ(RecordingPolyline::calls().front(), "getOsnapPoints");
}

// A plain run from (30,10) bending down through (35,5) to (40,10), then straight up to (40,20).
cad::Entity* plainRun() {
    auto* run = new PlainRun;
    // The bulge given at vertex 0 makes the segment to (40,10) a half circle; the CEN case below
    // traces its centre as (35,10): the move from the snap to 35,5 is (0,-5).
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
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\nInvalid point."), std::string::npos);
}

Entity* withShape(Entity* made, PolylineShape shape) {
    // A PlainRun takes the first branch because it derives from Polyline; an entity of any other
    // kind comes back unchanged.
    if (auto* lightweight = rxCast<Polyline>(made))
        lightweight->setShape(shape);
    else if (auto* polyline2d = rxCast<Polyline2d>(made))
        polyline2d->setShape(shape);
    return made;
}

// A run seen from below (normal -Z): its plane's X axis is the world's -X, so a world offset of
// (1,0) moves a vertex by (-1,0) in the plane.
PolylineShape runFromBelow(double firstX) {
    PolylineShape shape;
    shape.vertices = {{{firstX, 0}, 0, 0, 0.5}, {{-10, 0}, 0, 0, 0}, {{-10, 10}, 0, 0, 0}};
    // Turning the normal over is what makes the world offset act reversed within the plane.
    shape.normal = {0, 0, -1};
    return shape;
}

Entity* text(TextHorzMode mode, geom::Point3d position, geom::Point3d alignment) {
    auto* made = new Text(position, "ABC");
    // The alignment point is set after the mode, so the centred and fit cases keep the point they
    // are given.
    made->setHorizontalMode(mode);
    made->setAlignmentPoint(alignment);
    return made;
}

Entity* mtext(geom::Point3d location) {
    auto* made = new MText;
    made->setLocation(location);
    // The "\\P" in the contents is the paragraph break of multi-line text, so it holds two lines.
    made->setContents("A\\PB");
    return made;
}

// The function before builds the entity to drag and after builds the one expected; only their
// shapes are compared.
struct GripCase {
    const char* name;
    std::function<Entity*()> before;
    int grip;
    const char* offset;
    std::function<Entity*()> after;
};

// The grips of every kind, dragged through the directive: what the entity holds afterwards.
TEST_F(GripSnapTest, EachKindMovesItsGripsAsTheyMean) {
    // Dragging the half circle's middle (0,5) by 0,-2.5 to (0,2.5) gives the circle through (5,0),
    // (0,2.5) and (-5,0): its centre (0,k) satisfies 25 + k² = (2.5 - k)², so k = -3.75, the
    // radius is 6.25, and (5,0) lies at atan2(3.75, 5) from the centre.
    const double lowAngle = std::atan2(3.75, 5);
    // clang-format off
    const GripCase cases[] = {
        {"line start", [] { return line(0, 0, 10, 0); }, 0, "1,2", [] { return line(1, 2, 10, 0); }},
        {"line end", [] { return line(0, 0, 10, 0); }, 1, "0,3", [] { return line(0, 0, 10, 3); }},
        {"line middle moves the line", [] { return line(0, 0, 10, 0); }, 2, "1,1", [] { return line(1, 1, 11, 1); }},
        {"circle centre", [] { return circle(20, 0, 2); }, 0, "5,5", [] { return circle(25, 5, 2); }},
        {"circle quadrant at 90 degrees", [] { return circle(20, 0, 2); }, 2, "0,1", [] { return circle(20, 0, 3); }},
        {"circle quadrant at 0 degrees, dragged aside", [] { return circle(20, 0, 2); }, 1, "1,4",
         [] { return circle(20, 0, 5); }},
        {"arc centre", [] { return new Arc({0, 0, 0}, 5, 0, geom::kPi); }, 3, "1,1",
         [] { return new Arc({1, 1, 0}, 5, 0, geom::kPi); }},
        {"arc end swung round", [] { return new Arc({0, 0, 0}, 5, 0, geom::kPi); }, 1, "5,-5",
         [] { return new Arc({0, 0, 0}, 5, 0, 1.5 * geom::kPi); }},
        {"arc middle flattened", [] { return new Arc({0, 0, 0}, 5, 0, geom::kPi); }, 2, "0,-2.5",
         [=] { return new Arc({0, -3.75, 0}, 6.25, lowAngle, geom::kPi - lowAngle); }},
        {"arc middle pulled through the chord turns the arc over",
         [] { return new Arc({0, 0, 0}, 5, 0, geom::kPi); }, 2, "0,-10",
         [] { return new Arc({0, 0, 0}, 5, geom::kPi, 0); }},
        {"point", [] { return new Point({3, 4, 0}); }, 0, "1,1", [] { return new Point({4, 5, 0}); }},
        {"polyline vertex, in its plane", [] { return withShape(new Polyline, runFromBelow(0)); }, 0, "1,0",
         [] { return withShape(new Polyline, runFromBelow(-1)); }},
        {"2-D polyline vertex, in its plane", [] { return withShape(new Polyline2d, runFromBelow(0)); }, 0, "1,0",
         [] { return withShape(new Polyline2d, runFromBelow(-1)); }},
        {"derived run vertex, as the polyline's", [] { return withShape(new PlainRun, runFromBelow(0)); }, 0, "1,0",
         [] { return withShape(new PlainRun, runFromBelow(-1)); }},
        {"left text moves", [] { return new Text({1, 2, 0}, "ABC"); }, 0, "1,1",
         [] { return new Text({2, 3, 0}, "ABC"); }},
        {"centred text moves by its alignment point",
         [] { return text(TextHorzMode::Center, {1, 2, 0}, {9, 2, 0}); }, 0, "1,1",
         [] { return text(TextHorzMode::Center, {2, 3, 0}, {10, 3, 0}); }},
        {"fit text, end of its base line", [] { return text(TextHorzMode::Fit, {1, 2, 0}, {9, 2, 0}); }, 1, "0,2",
         [] { return text(TextHorzMode::Fit, {1, 2, 0}, {9, 4, 0}); }},
        {"fit text, start of its base line", [] { return text(TextHorzMode::Fit, {1, 2, 0}, {9, 2, 0}); }, 0, "-1,0",
         [] { return text(TextHorzMode::Fit, {0, 2, 0}, {9, 2, 0}); }},
        {"multi-line text", [] { return mtext({3, 3, 0}); }, 0, "1,-1", [] { return mtext({4, 2, 0}); }},
    };
    // clang-format on
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its entity to the drawing that earlier cases left, so it is the last
        // object in model space.
        const std::string handle = "#" + objectIn(testsupport::addEntity(*db, c.before()))->handle().text();
        ASSERT_EQ(run("(grip " + handle + " " + std::to_string(c.grip) + " " + c.offset + ")\n"), "");
        // Only that last object is compared, against the shape of the expected entity.
        EXPECT_EQ(shapesOf(*db).back(), shapesOfDrawing({c.after()}).front());
    }
}

// A block reference's grip moves it with its attributes.
TEST_F(GripSnapTest, ABlockReferencesGripMovesItWithItsAttributes) {
    // The reference at (5,5) carries an attribute at (6,5), one unit to its right.
    const ObjectId block = testsupport::addBlock(*db, "BOX", {line(0, 0, 1, 1)});
    const ObjectId reference = testsupport::addEntity(*db, new BlockReference({5, 5, 0}, block));
    ObjectId attribute;
    {
        ObjectPtr<BlockReference> opened(reference, OpenMode::ForWrite);
        ASSERT_TRUE(opened);
        auto* made = new AttributeReference({6, 5, 0}, "7", "NO");
        ASSERT_EQ(opened->appendAttribute(made, attribute), Status::Ok);
        made->close();
    }
    // Grip 0 by 2,3 takes the reference to (7,8), and the attribute keeps its offset of (1,0),
    // ending at (8,8).
    ASSERT_EQ(run("(grip #" + objectIn(reference)->handle().text() + " 0 2,3)\n"), "");
    EXPECT_EQ(ObjectPtr<BlockReference>(reference, OpenMode::ForRead)->position(), (geom::Point3d{7, 8, 0}));
    EXPECT_EQ(ObjectPtr<AttributeReference>(attribute, OpenMode::ForRead)->position(),
              (geom::Point3d{8, 8, 0}));
}

} // namespace
