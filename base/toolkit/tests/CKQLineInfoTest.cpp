// Polylines drawn from given points and from script text answering the drawing dialogues: points,
// arcs, closing options, undo and cancel; the drawing must hold exactly the polyline drawn. Then
// styling, rectangles and the operations on a held polyline.

#include "testing/Drawing.h"
#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/KQLayer.h"

#include <cmath>
#include <optional>

namespace {

using namespace cad;
using geom::Point3d;

// These are the prompts the dialogue prints when C or G is given with too few points; rows of
// kDialogueCases look for them in the command-line transcript.
const char* const kTooFewToClose = "\n点数少于3, 不得闭合, 重新选择: \n";
const char* const kTooFewForG = "\n点数少于3, 不满足隔一点闭合条件, 重新选择:\n";

// One vertex as read back from the polyline: its 2d point and the bulge of the segment starting
// there.
struct Vertex {
    double x;
    double y;
    double bulge = 0;
    // Bulges come from three picked points, so they are compared to a tolerance.
    bool operator==(const Vertex& other) const {
        return x == other.x && y == other.y && std::abs(bulge - other.bulge) < 1e-9;
    }
};

// What a test expects of a polyline: its vertices in order and the closed flag, compared member by
// member.
struct Shape {
    std::vector<Vertex> vertices;
    bool closed = false;
    bool operator==(const Shape&) const = default;
};

// Lets gtest print a Shape when a comparison fails, as (x,y bBulge) per vertex followed by open or
// closed.
std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    for (const Vertex& v : shape.vertices)
        out << "(" << v.x << "," << v.y << " b" << v.bulge << ")";
    return out << (shape.closed ? " closed" : " open");
}

class CKQLineInfoTest : public testsupport::WorkingDrawing {
protected:
    // Input is cleared before and after each test, so lines one script leaves in the queue cannot
    // answer the next test's prompts.
    void SetUp() override { testsupport::clearInput(); }
    void TearDown() override { testsupport::clearInput(); }

    // The polylines of model space that are not erased.
    std::vector<ObjectId> polylines() {
        ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForRead);
        std::vector<ObjectId> found;
        // An id is kept only when ObjectPtr<Polyline> opens it, which passes over lines and other
        // entities in model space.
        for (ObjectId id : modelSpace->entityIds())
            if (ObjectPtr<Polyline>(id, OpenMode::ForRead))
                found.push_back(id);
        return found;
    }

    static Shape shapeOf(ObjectId id) {
        ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
        // A missing polyline fails the test here and yields an empty Shape, so the caller's
        // comparison fails instead of using a null pointer.
        EXPECT_TRUE(polyline);
        Shape shape;
        if (!polyline)
            return shape;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            geom::Point2d point;
            double bulge = 0;
            polyline->getPoint2dAt(i, point);
            polyline->getBulgeAt(i, bulge);
            shape.vertices.push_back({point.x, point.y, bulge});
        }
        shape.closed = polyline->isClosed();
        return shape;
    }

    // The one polyline the drawing holds.
    std::optional<Shape> drawn() {
        const std::vector<ObjectId> found = polylines();
        // More than one polyline is a failure, yet the first is still returned, so the shape
        // comparison also reports.
        EXPECT_LE(found.size(), 1u);
        if (found.empty())
            return std::nullopt;
        return shapeOf(found.front());
    }

    // A held polyline through (0,0), (10,0), (10,10).
    ObjectId drawCorner(CKQLineInfo& line) {
        Point3dArray points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
        // draw with an array builds the polyline without any dialogue and records it in m_idLine.
        EXPECT_EQ(line.draw(points), 1);
        return line.m_idLine;
    }
};

// One scripted dialogue: the text fed to input, the expected result of drawEx, the expected
// polyline and an optional message for the transcript.
struct DialogueCase {
    const char* name;
    const char* script;
    bool result;
    std::optional<Shape> shape; // the drawing's one polyline, or none
    const char* message = nullptr;
};

// With G, the added vertex is the foot of the perpendicular from the first point onto the last
// segment's line, so the shape closes at a right angle; in the oblique case that line through
// (10,0) and (20,10) gives (5,-5). With J, the next vertex goes where the last segment's line
// meets the perpendicular from the point given next, so (15,5) puts it at (15,0).
const DialogueCase kDialogueCases[] = {
    {"EnterAtFirstPoint", "\n", false, std::nullopt},
    {"CancelAtFirstPoint", "*cancel*\n", false, std::nullopt},
    {"EnterAtSecondPoint", "0,0\n\n", false, std::nullopt},
    {"PointsThenEnter", "0,0\n10,0\n10,10\n\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, false}},
    {"CancelKeepsPolyline", "0,0\n10,0\n10,10\n*cancel*\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, false}},
    {"ZOfPointsDropped", "0,0,5\n10,0,7\n\n", true, Shape{{{0, 0}, {10, 0}}, false}},
    {"Close", "0,0\n10,0\n10,10\nC\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, true}},
    {"CloseInLowerCase", "0,0\n10,0\n10,10\nc\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, true}},
    {"CloseTooFewAsksAgain", "0,0\n10,0\nC\n10,10\nC\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, true},
     kTooFewToClose},
    {"CloseByOnePointVertical", "0,0\n0,10\n10,10\n10,3\nG\n", true,
     Shape{{{0, 0}, {0, 10}, {10, 10}, {10, 3}, {10, 0}}, true}},
    {"CloseByOnePointHorizontal", "0,0\n10,0\n10,10\n3,10\nG\n", true,
     Shape{{{0, 0}, {10, 0}, {10, 10}, {3, 10}, {0, 10}}, true}},
    {"CloseByOnePointOblique", "0,0\n10,0\n20,10\nG\n", true,
     Shape{{{0, 0}, {10, 0}, {20, 10}, {5, -5}}, true}},
    {"CloseByOnePointTooFew", "0,0\n10,0\nG\n\n", true, Shape{{{0, 0}, {10, 0}}, false}, kTooFewForG},
    {"OnePointBetween", "0,0\n10,0\nJ\n15,5\n\n", true, Shape{{{0, 0}, {10, 0}, {15, 0}, {15, 5}}, false}},
    {"OnePointBetweenWithoutPoint", "0,0\n10,0\nJ\n\n20,0\n\n", true,
     Shape{{{0, 0}, {10, 0}, {20, 0}}, false}},
    {"Undo", "0,0\n10,0\n20,0\nU\n\n", true, Shape{{{0, 0}, {10, 0}}, false}},
    {"UndoThenGoOn", "0,0\n10,0\n20,0\nU\n10,5\n\n", true, Shape{{{0, 0}, {10, 0}, {10, 5}}, false}},
    {"UndoStraightensArc", "0,0\n10,0\nA\n15,5\n20,0\nU\n\n", true, Shape{{{0, 0}, {10, 0}}, false}},
    {"ArcFirst", "1,0\nA\n0,1\n-1,0\n\n", true, Shape{{{1, 0, 1}, {-1, 0}}, false}},
    {"ArcFirstWithoutEnd", "1,0\nA\n0,1\n\n", false, std::nullopt},
    {"ArcInLoop", "0,0\n10,0\nA\n15,5\n20,0\n\n", true, Shape{{{0, 0}, {10, 0, -1}, {20, 0}}, false}},
    {"ArcInLoopWithoutEnd", "0,0\n10,0\nA\n15,5\n*cancel*\n", false, Shape{{{0, 0}, {10, 0}}, false}},
    {"ReverseChangesNothing", "0,0\n10,0\nH\n10,10\n\n", true, Shape{{{0, 0}, {10, 0}, {10, 10}}, false}},
    // Undo of the first segment erases the polyline: nothing was drawn, which is a failure.
    {"UndoEverythingThenEnter", "0,0\n10,0\nU\n\n", false, std::nullopt},
    {"UndoEverythingThenPoint", "0,0\n10,0\nU\n20,0\n", false, std::nullopt},
};

class DialogueTest : public CKQLineInfoTest, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(DialogueTest, DrawingHoldsThePolylineTheScriptDrew) {
    const DialogueCase& c = GetParam();
    testsupport::feed(c.script);
    CKQLineInfo line;
    // The result and the drawing are checked apart: in ArcInLoopWithoutEnd a cancel inside the arc
    // returns false, yet the two-point polyline stays.
    EXPECT_EQ(line.drawEx(), c.result);
    // Arcs show as bulges on their start vertex. From (10,0) through (15,5) to (20,0) is a
    // clockwise half circle, -1. ArcFirst's half circle over (0,1) turns the other way, 1.
    EXPECT_EQ(drawn(), c.shape);
    if (c.shape) {
        EXPECT_EQ(line.m_idLine, polylines().front());
        // Drawn interactively, the line-type pattern runs on along the whole polyline.
        EXPECT_TRUE(ObjectPtr<Polyline>(line.m_idLine, OpenMode::ForRead)->isPlinegen());
    } else if (!c.result) {
        EXPECT_TRUE(line.m_idLine.isNull());
    }
    // m_nameLine follows m_idLine in every case, including the null one.
    EXPECT_EQ(line.m_nameLine, line.m_idLine);
    if (c.message) {
        EXPECT_NE(shared::CommandLine::instance().transcript().find(c.message), std::string::npos);
    }
    // Each script must be used up to its last line; leftover input would mean an answer to a
    // prompt the dialogue never gave.
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DialogueTest, ::testing::ValuesIn(kDialogueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CKQLineInfoTest, DrawnPolylineIsStyledAsAsked) {
    testsupport::feed("0,0\n10,0\n10,10\n\n");
    CKQLineInfo line;
    ASSERT_TRUE(line.drawEx());
    // The arguments are the layer, width 0.5 for both ends of every segment, color index 1, an
    // empty line-type name and line-type scale 2, as the checks below read them back.
    EXPECT_EQ(line.setline("管线", 0.5, 1, "", 2.0), 1);
    ObjectPtr<Polyline> polyline(line.m_idLine, OpenMode::ForRead);
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->layer(), "管线");
    EXPECT_EQ(polyline->colorIndex(), 1);
    EXPECT_EQ(polyline->linetypeScale(), 2.0);
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        double start = 0;
        double end = 0;
        polyline->getWidthsAt(i, start, end);
        EXPECT_EQ(start, 0.5);
        EXPECT_EQ(end, 0.5);
    }
}

TEST_F(CKQLineInfoTest, PlainDialogueKeepsEarlierPointsInFront) {
    CKQLineInfo line;
    line.m_arptLine.push_back({-1, -1, 0});
    testsupport::feed("0,0\n10,0\n10,10\n\n");
    EXPECT_EQ(line.draw(), 1);
    EXPECT_EQ(drawn(), (Shape{{{0, 0}, {10, 0}, {10, 10}}, false}));
    // The picked points are appended after the (-1,-1,0) already held, but the polyline is drawn
    // only from the picked ones.
    EXPECT_EQ(line.m_arptLine, (Point3dArray{{-1, -1, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
}

TEST_F(CKQLineInfoTest, PlainDialogueNeedsTwoPoints) {
    // Enter at the first prompt, or one point and then cancel, both leave fewer than two points.
    for (const char* script : {"\n", "0,0\n*cancel*\n"}) {
        SCOPED_TRACE(script);
        testsupport::feed(script);
        CKQLineInfo line;
        EXPECT_EQ(line.draw(), 0);
        EXPECT_EQ(drawn(), std::nullopt);
        // Cleared inside the loop, so nothing one script leaves can answer the next.
        testsupport::clearInput();
    }
}

TEST_F(CKQLineInfoTest, PickedRectangleIsClosedFromItsLowerLeftCorner) {
    testsupport::feed("10,10\n0,0\n");
    CKQLineInfo line;
    // The corners come as (10,10) then (0,0). The rectangle still starts at the lower-left (0,0)
    // and runs up to (0,10) first, with the closed flag set.
    EXPECT_EQ(line.DrawRect(), 1);
    EXPECT_EQ(drawn(), (Shape{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true}));
}

TEST_F(CKQLineInfoTest, RectangleWithoutSecondCornerDrawsNothing) {
    testsupport::feed("10,10\n\n");
    CKQLineInfo line;
    EXPECT_EQ(line.DrawRect(), 0);
    EXPECT_EQ(drawn(), std::nullopt);
}

TEST_F(CKQLineInfoTest, RectangleFromCornersRepeatsTheFirst) {
    CKQLineInfo line;
    // Given corners give an open polyline of five vertices whose last repeats the first, running
    // along x first: (0,0), (4,0), (4,2), (0,2), (0,0).
    EXPECT_EQ(line.DrawRect({0, 0, 0}, {4, 2, 0}), 1);
    EXPECT_EQ(drawn(), (Shape{{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}, false}));
}

TEST_F(CKQLineInfoTest, GivenPointsReplaceThePointList) {
    CKQLineInfo line;
    line.m_arptLine.push_back({9, 9, 9});
    Point2dArray points{{1, 2}, {3, 4}};
    // The list is replaced, not appended to: (9,9,9) is gone and z is 0. Unlike the dialogue, this
    // path leaves plinegen off.
    EXPECT_EQ(line.draw(points), 1);
    EXPECT_EQ(line.m_arptLine, (Point3dArray{{1, 2, 0}, {3, 4, 0}}));
    EXPECT_EQ(shapeOf(line.m_idLine), (Shape{{{1, 2}, {3, 4}}, false}));
    EXPECT_FALSE(ObjectPtr<Polyline>(line.m_idLine, OpenMode::ForRead)->isPlinegen());

    Point3dArray none;
    // An empty array still returns 1 and makes a polyline with no vertices, while the earlier
    // polyline stays, hence two.
    EXPECT_EQ(line.draw(none), 1);
    EXPECT_TRUE(line.m_arptLine.empty());
    EXPECT_EQ(shapeOf(line.m_idLine), Shape{});
    EXPECT_EQ(polylines().size(), 2u);
}

TEST_F(CKQLineInfoTest, TakesAnExistingPolylineAndCopiesDeeply) {
    CKQLineInfo drawnLine;
    const ObjectId id = drawCorner(drawnLine);
    // Built from an id, the object reads the polyline's vertices into m_arptLine.
    const CKQLineInfo taken(id);
    EXPECT_EQ(taken.m_idLine, id);
    EXPECT_EQ(taken.m_nameLine, id);
    EXPECT_EQ(taken.m_arptLine, (Point3dArray{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    CKQLineInfo copy(taken);
    // Clearing the copy's list leaves the original's three points, so copying duplicates the list.
    copy.m_arptLine.clear();
    EXPECT_EQ(taken.m_arptLine.size(), 3u);
    EXPECT_TRUE(CKQLineInfo(addLine()).m_arptLine.empty());
}

TEST_F(CKQLineInfoTest, NoChangeLeavesThePolylineAsItIs) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    // Empty names and -1 values leave layer, color and scale alone, and width 0 at segment 0
    // matches what was there; both calls still return 1.
    EXPECT_EQ(line.setline("", -1, -1, "", -1), 1);
    EXPECT_EQ(line.setweight(0, 0.0), 1);
    ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->layer(), "0");
    EXPECT_EQ(polyline->colorIndex(), kColorByLayer);
    EXPECT_EQ(polyline->linetypeScale(), 1.0);
    double start = 0;
    double end = 0;
    polyline->getWidthsAt(0, start, end);
    EXPECT_EQ(start, 0.0);
}

TEST_F(CKQLineInfoTest, SingleStyleParts) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    // setweight with one width sets every segment; with an index it sets that segment only. Index
    // 7, past the last of three segments, returns 1 yet changes nothing, leaving widths 0.5, 2,
    // 0.5.
    EXPECT_EQ(line.setweight(0.5), 1);
    EXPECT_EQ(line.setweight(1, 2.0), 1);
    EXPECT_EQ(line.setweight(7, 3.0), 1);
    EXPECT_EQ(line.setcolor(3), 1);
    EXPECT_EQ(line.setlinesc(4.0), 1);
    EXPECT_EQ(line.setlayer("墙"), 1);
    ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
    ASSERT_TRUE(polyline);
    const double widths[] = {0.5, 2.0, 0.5};
    for (unsigned int i = 0; i < 3; ++i) {
        double start = 0;
        double end = 0;
        polyline->getWidthsAt(i, start, end);
        EXPECT_EQ(start, widths[i]) << i;
        EXPECT_EQ(end, widths[i]) << i;
    }
    EXPECT_EQ(polyline->colorIndex(), 3);
    EXPECT_EQ(polyline->linetypeScale(), 4.0);
    EXPECT_EQ(polyline->layer(), "墙");
}

TEST_F(CKQLineInfoTest, LinetypeByNameAndById) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    EXPECT_EQ(line.setlinetype(std::string("Continuous")), 1);
    {
        ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
        EXPECT_EQ(polyline->linetypeId(), db.continuousLinetype());
    }
    EXPECT_EQ(line.setlinetype(db.byBlockLinetype()), 1);
    ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
    EXPECT_EQ(polyline->linetypeId(), db.byBlockLinetype());
}

TEST_F(CKQLineInfoTest, LinetypeTheDrawingLacksIsLoadedFromTheLinetypeFile) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    EXPECT_EQ(line.setlinetype(std::string("DASHED")), 1);
    EXPECT_EQ(ObjectPtr<Polyline>(id, OpenMode::ForRead)->linetype(), "DASHED");
    // A name the file does not define leaves the line type as it was.
    EXPECT_EQ(line.setlinetype(std::string("NOSUCH")), 1);
    EXPECT_EQ(ObjectPtr<Polyline>(id, OpenMode::ForRead)->linetype(), "DASHED");
    // Loading is 1 whether the line type is new or already there.
    std::string name = "HIDDEN";
    EXPECT_EQ(line.addlinetype(name), 1);
    EXPECT_EQ(line.addlinetype(name), 1);
    EXPECT_TRUE(ObjectPtr<LinetypeTable>(db.linetypeTableId(), OpenMode::ForRead)->has("HIDDEN"));
}

TEST_F(CKQLineInfoTest, WithoutPolylineNothingHappens) {
    CKQLineInfo line;
    // Without a polyline, getLastP gives the origin and every change returns 0, drawing nothing.
    EXPECT_EQ(line.getLastP(), Point3d());
    EXPECT_EQ(line.setline("层", 1, 1, "", 1), 0);
    EXPECT_EQ(line.setweight(1.0), 0);
    EXPECT_EQ(line.setlayer("层"), 0);
    EXPECT_EQ(line.setweight(0, 1.0), 0);
    EXPECT_EQ(line.addendpt(Point3d{1, 1, 0}), 0);
    EXPECT_EQ(line.addpt({1, 1, 0}, 0), 0);
    EXPECT_EQ(drawn(), std::nullopt);
}

TEST_F(CKQLineInfoTest, AppendedPointsAndTheEndPoint) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    // addendpt appends a vertex after the last one, and getLastP returns it.
    EXPECT_EQ(line.addendpt(geom::Point2d{0, 10}), 1);
    EXPECT_EQ(line.getLastP(), (Point3d{0, 10, 0}));
    // Index 4 is refused and adds nothing; index 0 returns 1, and (5,5) shows up after the last
    // vertex.
    EXPECT_EQ(line.addpt({5, 5, 0}, 4), 0);
    EXPECT_EQ(line.addpt({5, 5, 0}, 0), 1);
    EXPECT_EQ(shapeOf(id), (Shape{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, false}));
    // The appends change only the polyline: m_arptLine still holds the three points it was drawn
    // from.
    EXPECT_EQ(line.m_arptLine.size(), 3u);
    // A closed polyline ends where it starts.
    Point2dArray triangle{{1, 2}, {3, 4}, {5, 0}};
    ASSERT_EQ(line.draw(triangle), 1);
    line.Setclose(line.m_idLine);
    EXPECT_TRUE(shapeOf(line.m_idLine).closed);
    EXPECT_EQ(line.getLastP(), (Point3d{1, 2, 0}));
}

TEST_F(CKQLineInfoTest, LockedLayerRefusesWrites) {
    CKQLineInfo line;
    const ObjectId id = drawCorner(line);
    lockEntitysLayer(id);
    // On a locked layer getLastP gives the origin, as if there were no polyline, and addendpt
    // returns 0, leaving three vertices.
    EXPECT_EQ(line.getLastP(), Point3d());
    EXPECT_EQ(line.addendpt(Point3d{0, 10, 0}), 0);
    EXPECT_EQ(shapeOf(id).vertices.size(), 3u);
}

} // namespace
