// KQTCurve and KQTLine: ends, distances and directions of curves named by id, intersections ordered
// along the second entity, and lines drawn and changed in the working drawing.

#include "toolkit/KQTCurve.h"
#include "toolkit/KQTLine.h"
#include "toolkit/KQTPLnumInfo.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using cad::Point3dArray;
using geom::kPi;
using geom::Point2d;
using geom::Point3d;
using testsupport::IsNear;

// Each helper builds an entity and adds it to the fixture's working drawing, returning its id.
class KQTCurveTest : public testsupport::WorkingDrawing {
protected:
    // Vertices are appended in order and all share one bulge. A bulge of 1 or -1 makes each
    // segment a semicircle.
    ObjectId addPolyline(std::vector<Point2d> vertices, bool closed, double bulge = 0) {
        auto* polyline = new cad::Polyline;
        for (const Point2d& vertex : vertices)
            polyline->addVertexAt(polyline->numVerts(), vertex, bulge);
        polyline->setClosed(closed);
        return add(polyline);
    }
    // A closed 4 by 2 rectangle with a perimeter of 12, starting at the origin and running
    // counterclockwise.
    ObjectId addRectangle() { return addPolyline({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, true); }
};

TEST_F(KQTCurveTest, EndsOfCurves) {
    struct Case {
        std::string name;
        ObjectId id;
        Point3d start;
        Point3d end;
    };
    const std::vector<Case> cases = {
        {"line", add(new cad::Line({1, 2, 0}, {5, 2, 0})), {1, 2, 0}, {5, 2, 0}},
        {"arc", add(new cad::Arc({0, 0, 0}, 2, 0, kPi)), {2, 0, 0}, {-2, 0, 0}},
        {"polyline", addPolyline({{0, 0}, {3, 0}, {3, 4}}, false, -1), {0, 0, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point3d start, end;
        KQTCurve::GetLineStartEnd(c.id, start, end);
        EXPECT_THAT(start, IsNear(c.start));
        EXPECT_THAT(end, IsNear(c.end));
        EXPECT_EQ(KQTCurve::IsLineStartEnd(c.id, c.start), 1);
        EXPECT_EQ(KQTCurve::IsLineStartEnd(c.id, c.end), 1);
        EXPECT_EQ(KQTCurve::IsLineStartEnd(c.id, {9, 9, 9}), 0);
    }
}

// Both a text entity and a null id must leave the outputs untouched. The other results are then 0,
// -1 and 0.
TEST_F(KQTCurveTest, NoCurveGivesTheNeutralResults) {
    const ObjectId text = add(new cad::Text({1, 1, 0}, "A"));
    for (ObjectId id : {text, ObjectId()}) {
        Point3d start{7, 7, 7}, end{8, 8, 8}, at{1, 1, 0};
        KQTCurve::GetLineStartEnd(id, start, end);
        EXPECT_EQ(start, (Point3d{7, 7, 7}));
        EXPECT_EQ(end, (Point3d{8, 8, 8}));
        EXPECT_EQ(KQTCurve::IsLineStartEnd(id, at), 0);
        EXPECT_EQ(KQTCurve::DisPtInCurve(at, id), -1);
        EXPECT_EQ(KQTCurve::perpVector(at, id), 0);
    }
}

TEST_F(KQTCurveTest, DistancesAlongCurves) {
    const ObjectId line = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    const ObjectId rectangle = addRectangle();
    const ObjectId semicircle = addPolyline({{0, 0}, {2, 0}}, false, 1);
    struct Case {
        ObjectId id;
        Point3d pt;
        double dist;
    };
    for (Case c : std::vector<Case>{{line, {0, 0, 0}, 0},
                                    {line, {6, 0, 0}, 6},
                                    {line, {6, 1, 0}, -1},
                                    {rectangle, {0, 0, 0}, 0},
                                    {rectangle, {0, 1, 0}, 11},
                                    {semicircle, {1, -1, 0}, kPi / 2},
                                    {semicircle, {1, 1, 0}, -1}})
        EXPECT_NEAR(KQTCurve::DisPtInCurve(c.pt, c.id), c.dist, 1e-9) << c.pt.x << ' ' << c.pt.y;
}

TEST_F(KQTCurveTest, PerpVectorPointsBackAlongTheCurve) {
    const ObjectId line = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    const ObjectId circle = add(new cad::Circle({0, 0, 0}, 1));
    struct Case {
        ObjectId id;
        Point3d pt;
        double angle;
    };
    // The result is the angle of the direction back toward the curve's start. On the
    // counterclockwise unit circle at (0,1), that direction is +x (0); at (-1,0) it is +y (pi/2).
    for (Case c : std::vector<Case>{{line, {5, 0, 0}, kPi},
                                    // Within 0.001 of either end the end itself is the neighbour.
                                    {line, {0, 0, 0}, kPi},
                                    {line, {10, 0, 0}, kPi},
                                    {circle, {0, 1, 0}, 0},
                                    {circle, {-1, 0, 0}, kPi / 2}})
        EXPECT_NEAR(KQTCurve::perpVector(c.pt, c.id), c.angle, 1e-6) << c.pt.x << ' ' << c.pt.y;
}

TEST_F(KQTCurveTest, IntersectionsAreOrderedAlongTheSecondEntity) {
    const ObjectId rectangle = addRectangle();
    const ObjectId rising = add(new cad::Line({3, 2, 0}, {1, 0, 0}));
    // Met on the rectangle's second segment at (4, 1) before its closing one at (0, 1): along the
    // line the order turns.
    const ObjectId across = add(new cad::Line({-1, 1, 0}, {5, 1, 0}));
    struct Case {
        ObjectId a;
        ObjectId b;
        Point3dArray expected;
    };
    // The rising line meets the bottom side at (1,0) before the top side at (3,2) along the
    // rectangle, even though it runs from (3,2) to (1,0). Swapping the entities orders the
    // crossing line's hits by x.
    for (const Case& c : std::vector<Case>{{rising, rectangle, {{1, 0, 0}, {3, 2, 0}}},
                                           {across, rectangle, {{4, 1, 0}, {0, 1, 0}}},
                                           {rectangle, across, {{0, 1, 0}, {4, 1, 0}}}}) {
        // The sentinel point must be gone afterwards: the array is cleared and then filled with
        // the hits.
        Point3dArray pts{{9, 9, 9}};
        ASSERT_EQ(KQTCurve::Get2EntInterset(pts, c.a, c.b), 2);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_THAT(pts[i], IsNear(c.expected[i], {1e-9, 1e-9}));
    }
}

TEST_F(KQTCurveTest, IntersectionsWithoutTwoEntitiesGiveNothing) {
    const ObjectId rectangle = addRectangle();
    Point3dArray pts{{9, 9, 9}};
    // A null id returns 0 and leaves the array as it was.
    EXPECT_EQ(KQTCurve::Get2EntInterset(pts, ObjectId(), rectangle), 0);
    EXPECT_EQ(pts.size(), 1u);
    // An entity against itself returns 0 and clears the array.
    EXPECT_EQ(KQTCurve::Get2EntInterset(pts, rectangle, rectangle), 0);
    EXPECT_TRUE(pts.empty());

    const ObjectId line = add(new cad::Line({-1, 1, 0}, {5, 1, 0}));
    pts = {{9, 9, 9}};
    // Keeping the line open for write makes the helper's own read fail; it returns 0 with the
    // array cleared.
    cad::ObjectPtr<cad::Line> held(line, cad::OpenMode::ForWrite);
    ASSERT_TRUE(held);
    EXPECT_EQ(KQTCurve::Get2EntInterset(pts, line, rectangle), 0);
    EXPECT_TRUE(pts.empty());
}

TEST_F(KQTCurveTest, LinesAreDrawnAndTheirEndsMoved) {
    Point3d start{1, 1, 0}, end{4, 5, 0};
    ObjectId line = KQTLine::draw(start, end);
    ASSERT_FALSE(line.isNull());
    Point3d newStart{0, 0, 0}, newEnd{7, 7, 0};
    KQTLine::SetLineStartp(line, newStart);
    KQTLine::SetLineEndp(line, newEnd);
    Point3d readStart, readEnd;
    KQTCurve::GetLineStartEnd(line, readStart, readEnd);
    EXPECT_EQ(readStart, newStart);
    EXPECT_EQ(readEnd, newEnd);

    ObjectId circle = add(new cad::Circle({0, 0, 0}, 1));
    // Setting a start point on a circle changes nothing: its center stays at the origin.
    KQTLine::SetLineStartp(circle, newEnd);
    cad::ObjectPtr<cad::Circle> unchanged(circle, cad::OpenMode::ForRead);
    EXPECT_EQ(unchanged->center(), (Point3d{0, 0, 0}));
}

TEST(KQTPLnumInfoTest, CopiesCarryEveryField) {
    KQTPLnumInfo info;
    // Both point fields default to the origin before any value is set.
    EXPECT_EQ(info.vertex, Point3d());
    EXPECT_EQ(info.neighbour, Point3d());
    info.vertex = {1, 2, 0};
    info.neighbour = {3, 4, 0};
    info.width = 0.5;
    KQTPLnumInfo copy(info);
    EXPECT_EQ(copy.neighbour, info.neighbour);
    KQTPLnumInfo assigned;
    assigned = info;
    EXPECT_EQ(assigned.vertex, info.vertex);
    EXPECT_EQ(assigned.width, 0.5);
}

} // namespace
