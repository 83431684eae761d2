// Windows, crossings, polygons and fences against the one drawing, and interactive selections answered
// from script text: picks by point and handle, windows and crossings, misses, invalid answers,
// Enter and cancel.

#include "testing/Input.h"
#include "testing/SelectionDrawing.h"

#include "testing/Drawing.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "geom/Angles.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"

namespace {

using namespace cad;
using testsupport::feed;
using testsupport::SelectionTest;
using Names = std::vector<std::string>;

// One selection in one mode with its points; found holds entity names in selection order.
struct WindowCase {
    const char* name;
    const char* mode;
    Point3dArray points;
    Names found; // empty: the selection fails with RTERROR
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

// W takes only entities wholly inside; C and CP also take those whose drawn lines the edges cross.
// A crossing inside a circle touches no part of its curve, so it finds nothing. Corners given in
// either order make the same window. Too few points, such as one corner or a two-corner polygon,
// fail like an empty result.
const WindowCase kCases[] = {
    {"window around a line", "W", {{-1, -1, 0}, {11, 1, 0}}, {"line"}},
    {"window around two lines, corners given backwards", "W", {{11, 6, 0}, {-1, -1, 0}}, {"line", "line2"}},
    {"window through two lines", "W", {{5, -1, 0}, {6, 6, 0}}, {}},
    {"crossing through two lines", "C", {{5, -1, 0}, {6, 6, 0}}, {"line", "line2"}},
    {"crossing over a circle's top", "C", {{19, 1.5, 0}, {21, 2.5, 0}}, {"circle"}},
    {"crossing inside a circle", "C", {{19.5, -0.5, 0}, {20.5, 0.5, 0}}, {}},
    {"crossing over the arc", "C", {{29.5, 1.5, 0}, {30.5, 2.5, 0}}, {"arc"}},
    {"crossing where the arc does not run", "C", {{29.5, -2.5, 0}, {30.5, -1.5, 0}}, {}},
    {"crossing polygon over a polyline's arc",
     "CP",
     {{44.5, -5.5, 0}, {45.5, -5.5, 0}, {45.5, -4.5, 0}, {44.5, -4.5, 0}},
     {"polyline"}},
    {"crossing a placeholder's box", "C", {{105, -0.5, 0}, {106, 0.5, 0}}, {"wall"}},
    {"crossing polygon over the box a placeholder draws",
     "_cp",
     {{139.5, -0.5, 0}, {141.5, -0.5, 0}, {140, 0.5, 0}},
     {"kqn"}},
    {"crossing polygon inside the box a placeholder draws",
     "_cp",
     {{139.5, -0.5, 0}, {140.5, -0.5, 0}, {140, 0.5, 0}},
     {}},
    {"window around everything pickable",
     "W",
     {{-10, -10, 0}, {200, 50, 0}},
     {"line", "line2", "circle", "arc", "polyline", "rect", "point", "text", "mtext", "insert", "wall",
      "kqn"}},
    {"window polygon, a triangle", "WP", {{-1, -1, 0}, {12, -1, 0}, {-1, 12, 0}}, {"line"}},
    {"window polygon with a notch through the line",
     "WP",
     {{-1, -1, 0}, {11, -1, 0}, {11, 1, 0}, {6, 1, 0}, {6, -0.5, 0}, {4, -0.5, 0}, {4, 1, 0}, {-1, 1, 0}},
     {}},
    {"fence across two lines and over a circle's top",
     "F",
     {{5, -1, 0}, {5, 6, 0}, {20, 2, 0}},
     {"line", "line2", "circle"}},
    {"fence inside a circle meets nothing", "F", {{19.5, 0, 0}, {20.5, 0, 0}}, {}},
    {"fence across a block reference's circle", "_f", {{89.8, 0, 0}, {91.2, 0.1, 0}}, {"insert"}},
    {"fence inside a block reference's circle", "_f", {{89.8, 0, 0}, {90.2, 0.1, 0}}, {}},
    {"crossing inside a text's cells", "C", {{71, 1, 0}, {72, 2, 0}}, {"text"}},
    {"fence of one point", "F", {{5, 0, 0}}, {}},
    {"window with one corner", "W", {{0, 0, 0}}, {}},
    {"polygon of two corners", "WP", {{0, 0, 0}, {10, 10, 0}}, {}},
};

// The shared selection drawing fixture, run once for each WindowCase.
class WindowTest : public SelectionTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, Selects) {
    const WindowCase& c = GetParam();
    Names found;
    // The points are passed as given, with no filter.
    const int status = selectNames(c.mode, c.points, nullptr, found);
    // A selection that finds nothing returns RTERROR, so only the status is checked.
    if (c.found.empty()) {
        EXPECT_EQ(status, RTERROR);
        return;
    }
    ASSERT_EQ(status, RTNORM);
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(Selection, WindowTest, ::testing::ValuesIn(kCases));

// The filter is applied to a crossing, and the window's points are read in the current user
// coordinates.
TEST_F(SelectionTest, WindowsTakeTheFilterAndUserCoordinates) {
    ResBufPtr lines(buildRbChain({{0, std::string("LINE")}}));
    Names found;
    ASSERT_EQ(selectNames("C", {{-10, -10, 0}, {200, 50, 0}}, lines.get(), found), RTNORM);
    EXPECT_EQ(found, (Names{"line", "line2"})) << "lines that are off, frozen or in paper space are not seen";

    // With the user origin at world 100,0,0, the user corners -101,-1 and -89,1 are the world
    // window -1,-1 to 11,1, which holds only line.
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 0, 0}, {1, 0, 0}, {0, 1, 0}), Status::Ok);
    ASSERT_EQ(selectNames("W", {{-101, -1, 0}, {-89, 1, 0}}, nullptr, found), RTNORM);
    EXPECT_EQ(found, (Names{"line"}));
}

// A drawing frame (a block reference of four lines) and a triangle turned 30 degrees, whose drawing
// reaches y 100 while the box around its turned box reaches 125.
TEST_F(SelectionTest, WindowsAndCrossingsTestWhatABlockReferenceDraws) {
    // Each case selects on what a block reference draws, not on the box around it.
    Database& db = *DocumentManager::instance().workingDatabase();
    const ObjectId frameBlock =
        testsupport::addBlock(db, "FRAME",
                              {new Line({0, 0, 0}, {100, 0, 0}), new Line({100, 0, 0}, {100, 60, 0}),
                               new Line({100, 60, 0}, {0, 60, 0}), new Line({0, 60, 0}, {0, 0, 0})});
    auto* triangle = new Polyline;
    for (const geom::Point2d& p : {geom::Point2d{0, 0}, {100, 0}, {50, 86.6}})
        triangle->addVertexAt(triangle->numVerts(), p);
    triangle->setClosed(true);
    auto* turned = new BlockReference({1500, 0, 0}, testsupport::addBlock(db, "TRI", {triangle}));
    // Turned by 30 degrees, the triangle's apex 50,86.6 lands at 0,100 and its corner 100,0 at
    // 86.6,50, that is, at 1586.6,50 in the drawing.
    turned->setRotation(geom::kPi / 6);
    const ObjectId frame = testsupport::addEntity(db, new BlockReference({1000, 0, 0}, frameBlock));
    const ObjectId triangleId = testsupport::addEntity(db, turned);
    struct Case {
        const char* name;
        const char* mode;
        Point3dArray points;
        ObjectIdArray found;
    };
    // The first polygon's corner at 1590,49 passes just outside 1586.6,50 and takes the triangle;
    // at 1580 the polygon cuts that corner, so it finds nothing.
    const Case cases[] = {
        {"crossing inside the frame, off its lines", "C", {{1020, 20, 0}, {1030, 30, 0}}, {}},
        {"crossing over the frame's left line", "C", {{995, 20, 0}, {1005, 30, 0}}, {frame}},
        {"window around the turned triangle's drawing", "W", {{1400, -10, 0}, {1600, 110, 0}}, {triangleId}},
        {"window polygon around the turned triangle, not around its box",
         "WP",
         {{1499, -2, 0}, {1590, 49, 0}, {1499.5, 104, 0}},
         {triangleId}},
        {"window polygon cutting the turned triangle's corner",
         "WP",
         {{1499, -2, 0}, {1580, 49, 0}, {1499.5, 104, 0}},
         {}},
    };
    // selectedIds returns object ids in selection order and is compared with the case name shown.
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::selectedIds(c.mode, c.points), c.found) << c.name;
}

TEST_F(SelectionTest, InteractiveSelectionFromTheScript) {
    // The script picks line at a point and circle by its handle, windows line and line2, misses at
    // 500,500, gives the invalid answer foo, picks wall, and crosses over kqn's box; the empty
    // line ends the selection.
    feed("5,0\n#" + id("circle").handle().text() +
         "\nW\n-1,-1\n11,6\n500,500\nfoo\n105,0\nc\n139,-2\n141,-0.5\n\n");
    Names found;
    ASSERT_EQ(selectNames("", {}, nullptr, found), RTNORM);
    // The window reports 2 found although line was already picked, yet the set holds line once, in
    // the order first added.
    EXPECT_EQ(found, (Names{"line", "circle", "line2", "wall", "kqn"}));
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nSelect objects: \n1 found"
              "\nSelect objects: \n1 found"
              "\nSelect objects: \nSpecify first corner: \nSpecify opposite corner: \n2 found"
              "\nSelect objects: \n0 found"
              "\nSelect objects: \n*Invalid selection*"
              "\nSelect objects: \n1 found"
              "\nSelect objects: \nSpecify first corner: \nSpecify opposite corner: \n1 found"
              "\nSelect objects: ");
    // Every line of the script was read.
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
}

TEST_F(SelectionTest, InteractiveSelectionKeepsWhatPassesTheFilter) {
    // The pick at 20,2 meets circle's top, but the LINE filter keeps only the lines.
    feed("5,0\n20,2\n_\n5,5\n\n");
    ResBufPtr lines(buildRbChain({{0, std::string("LINE")}}));
    Names found;
    ASSERT_EQ(selectNames("_", {}, lines.get(), found), RTNORM);
    EXPECT_EQ(found, (Names{"line", "line2"}));
}

TEST_F(SelectionTest, InteractiveSelectionEndsEmptyOrCancelled) {
    SelectionSets& sets = SelectionSets::instance();
    SelectionSetName set = 0;
    feed("\n");
    // Enter with nothing selected fails rather than opening an empty set.
    EXPECT_EQ(sets.select("", nullptr, set), RTERROR) << "Enter with nothing selected";
    feed("5,0\n*cancel*\n");
    EXPECT_EQ(sets.select("", nullptr, set), RTCAN);
    feed("5,0\nW\n0,0\n*cancel*\n");
    EXPECT_EQ(sets.select("", nullptr, set), RTCAN) << "cancelled at a corner";
    // Input that runs out in the middle of a selection counts as cancelled.
    feed("5,0\n");
    EXPECT_EQ(sets.select("", nullptr, set), RTCAN) << "the input ended";
    // Neither a failed nor a cancelled selection leaves a set open.
    EXPECT_EQ(sets.openCount(), 0);
}

} // namespace
