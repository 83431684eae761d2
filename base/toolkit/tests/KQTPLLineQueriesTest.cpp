// KQTPLLine queries and edits: vertex lists, segment and vertex lookups, distances along curves,
// opening and closing, offset copies, trimming and breaking, and line geometry, on lines, arcs,
// circles and bulged polylines.

#include "toolkit/KQTPLLine.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// A polyline class of the caller's own, as the custom line entities are.
class DerivedPolyline : public cad::Polyline {
    CAD_RX_DECLARE(DerivedPolyline)
};
// Registers DerivedPolyline as a class of its own with Polyline as its parent. PointOnAnEntity
// calls rxInit before creating one.
CAD_RX_DEFINE(DerivedPolyline, cad::Polyline, "KQTESTDERIVEDPOLYLINE")

namespace {

using cad::ObjectId;
using cad::Point3dArray;
using geom::kPi;
using geom::Point2d;
using geom::Point3d;
using testsupport::IsNear;

// Builds plain polylines in the working drawing and reads back vertices and model space for the
// KQTPLLine query and edit tests.
class KQTPLLineQueriesTest : public testsupport::WorkingDrawing {
protected:
    ObjectId addPolyline(std::vector<Point2d> vertices, bool closed = false,
                         std::vector<double> bulges = {}) {
        return add(makePolyline(new cad::Polyline, vertices, closed, bulges));
    }
    // Appends the vertices in order and pairs bulges with them by index. Missing bulges are 0, so
    // {0, -1} puts bulge -1 on segment 1 only.
    static cad::Polyline* makePolyline(cad::Polyline* pl, std::vector<Point2d> vertices, bool closed,
                                       std::vector<double> bulges) {
        for (std::size_t i = 0; i < vertices.size(); ++i)
            pl->addVertexAt(pl->numVerts(), vertices[i], i < bulges.size() ? bulges[i] : 0);
        pl->setClosed(closed);
        return pl;
    }
    // Returns model space's entity ids in stored order, so tests can check that offset copies are
    // appended right after their source.
    std::vector<ObjectId> modelSpace() {
        return cad::ObjectPtr<cad::BlockTableRecord>(db.modelSpaceId(), cad::OpenMode::ForRead)->entityIds();
    }
    // A closed 10 by 10 square with four segments; segment 3 is the closing one from (0, 10) back
    // to (0, 0).
    ObjectId addSquare() { return addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true); }
    // Three collinear segments along the x axis, each 10 long, with vertices at x = 0, 10, 20 and
    // 30.
    ObjectId addStraight() { return addPolyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}); }
    Point3dArray vertices(ObjectId id) {
        Point3dArray pts;
        KQTPLLine::getALLPoints(id, pts);
        return pts;
    }
    static void expectPoints(const Point3dArray& actual, const Point3dArray& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_THAT(actual[i], IsNear(expected[i])) << "vertex " << i;
    }
};

TEST_F(KQTPLLineQueriesTest, VertexListsAndSingleVertices) {
    const ObjectId pl = addPolyline({{1, 2}, {3, 4}, {5, 6}});
    const ObjectId line = addLine();
    Point3dArray pts = {{9, 9, 9}};
    // For a non-polyline the call returns -1 and still clears the caller's array; the {9, 9, 9} is
    // gone.
    EXPECT_EQ(KQTPLLine::getALLPoints(line, pts), -1);
    EXPECT_TRUE(pts.empty());
    EXPECT_EQ(KQTPLLine::getALLPoints(pl, pts), 1);
    expectPoints(pts, {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}});

    Point3d pt;
    EXPECT_TRUE(KQTPLLine::getnumPoint(pl, 2, pt));
    EXPECT_THAT(pt, IsNear({5, 6, 0}));
    // Vertex indices run from 0 to numVerts - 1, so -1 and 3 fail on a three-vertex polyline.
    EXPECT_FALSE(KQTPLLine::getnumPoint(pl, -1, pt));
    EXPECT_FALSE(KQTPLLine::getnumPoint(pl, 3, pt));
    EXPECT_FALSE(KQTPLLine::getnumPoint(line, 0, pt));

    // Returns the entity's class descriptor, and nullptr when nothing opens.
    EXPECT_EQ(KQTPLLine::GetEntType(pl), cad::Polyline::desc());
    EXPECT_EQ(KQTPLLine::GetEntType(ObjectId()), nullptr);
}

TEST_F(KQTPLLineQueriesTest, SegmentOfAPoint) {
    const ObjectId open = addStraight();
    // Segment 1 bulges by a half circle below the chord (negative bulge).
    const ObjectId bulged = addPolyline({{0, 0}, {10, 0}, {20, 0}}, false, {0, -1});
    const ObjectId square = addSquare();
    struct Case {
        std::string name;
        ObjectId id;
        Point3d pt;
        int segment;
    };
    // An interior vertex belongs to the segment ending there, and a point on no segment also gives
    // 0. The bulge -1 on (10, 0)-(20, 0) is a half circle about (15, 0) with radius 5, and (15, 5)
    // is found on it, while the chord point (15, 0) is not.
    const std::vector<Case> cases = {
        {"inside segment 2", open, {25, 0, 0}, 2},
        {"interior vertex: the segment ending there", open, {10, 0, 0}, 0},
        {"last vertex", open, {30, 0, 0}, 2},
        {"on no segment", open, {5, 5, 0}, 0},
        {"top of the negative bulge", bulged, {15, 5, 0}, 1},
        {"chord of the bulge is not on it", bulged, {15, 0, 0}, 0},
        {"closing segment", square, {0, 5, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQTPLLine::getPtPosition(c.id, c.pt), c.segment);
    }
    // An entity that is not a polyline gives -1.
    EXPECT_EQ(KQTPLLine::getPtPosition(addLine(), {0, 0, 0}), -1);
}

TEST_F(KQTPLLineQueriesTest, SegmentAndNearVertexAtAPickedPoint) {
    const ObjectId open = addStraight();
    // A half circle of bulge 1 from (10, 0) to (20, 0), 5 * pi long.
    const ObjectId bulged = addPolyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false, {0, 1});
    struct Case {
        std::string name;
        ObjectId id;
        Point3d pick;
        Point3d snapped;
        int nearVertex;
        int segment;
    };
    // Picks are snapped to the closest point on the curve. The near vertex is the nearer end of
    // the segment, and an exact halfway pick such as 15 goes to the start vertex. A pick past the
    // last vertex, such as 31, snaps to (30, 0). On the bulge, picks at radius 7 from (15, 0) snap
    // to radius 5 and take whichever end is nearer along the arc.
    const std::vector<Case> cases = {
        {"interior vertex", open, {20, 0, 0}, {20, 0, 0}, 2, 1},
        {"vertex 0", open, {0, 0, 0}, {0, 0, 0}, 0, 0},
        {"halfway belongs to the start", open, {15, 0, 0}, {15, 0, 0}, 1, 1},
        {"nearer the end", open, {18, 3, 0}, {18, 0, 0}, 2, 1},
        {"last vertex", open, {31, 0, 0}, {30, 0, 0}, 3, 2},
        {"first quarter of the bulge",
         bulged,
         {15 - 7 / std::sqrt(2.0), -7 / std::sqrt(2.0), 0},
         {15 - 5 / std::sqrt(2.0), -5 / std::sqrt(2.0), 0},
         1,
         1},
        {"last quarter of the bulge",
         bulged,
         {15 + 7 / std::sqrt(2.0), -7 / std::sqrt(2.0), 0},
         {15 + 5 / std::sqrt(2.0), -5 / std::sqrt(2.0), 0},
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point3d pt = c.pick;
        int nearVertex = -1, segment = -1;
        EXPECT_EQ(KQTPLLine::getPtnumPos(c.id, pt, nearVertex, segment), 1);
        EXPECT_THAT(pt, IsNear(c.snapped));
        EXPECT_EQ(nearVertex, c.nearVertex);
        EXPECT_EQ(segment, c.segment);
    }
    Point3d onClosing{-1, 5, 0};
    int nearVertex = -1, segment = -1;
    // The pick (-1, 5) snaps onto the closing segment at (0, 5), but the call reports segment 0
    // and near vertex 0.
    EXPECT_EQ(KQTPLLine::getPtnumPos(addSquare(), onClosing, nearVertex, segment), 1);
    EXPECT_THAT(onClosing, IsNear({0, 5, 0}));
    EXPECT_EQ(nearVertex, 0);
    EXPECT_EQ(segment, 0);
    Point3d pt{1, 1, 0};
    // An entity that is not a curve returns 0.
    EXPECT_EQ(KQTPLLine::getPtnumPos(add(new cad::BlockReference), pt, nearVertex, segment), 0);
}

TEST_F(KQTPLLineQueriesTest, VertexAtAPointAndItsNeighbours) {
    const ObjectId pl = addPolyline({{0, 0}, {10, 0}, {10, 10}});
    {
        cad::ObjectPtr<cad::Polyline> open(pl, cad::OpenMode::ForWrite);
        // Sets the start and end widths of segments 0 and 1; the neighbour records below read them
        // back.
        open->setWidthsAt(0, 2, 3);
        open->setWidthsAt(1, 4, 5);
    }
    int index = -1;
    EXPECT_EQ(KQTPLLine::IsLinePointPort(pl, {10, 10, 0}, index), 1);
    EXPECT_EQ(index, 2);
    // A point inside a segment returns 0 and leaves the index at its previous value of 2.
    EXPECT_EQ(KQTPLLine::IsLinePointPort(pl, {5, 0, 0}, index), 0);
    EXPECT_EQ(index, 2);

    std::vector<KQTPLnumInfo> records;
    Point3dArray points;
    Point3d pt{10.5, 0, 0};
    // The pick (10.5, 0) lies within tol 1 of vertex (10, 0) and is moved onto it. Each neighbour
    // record carries the start width of the segment that joins it to that vertex: 2 for segment 0
    // and 4 for segment 1.
    ASSERT_TRUE(KQTPLLine::getPtNear3Pt(pl, pt, records, 1));
    EXPECT_THAT(pt, IsNear({10, 0, 0}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_THAT(records[0].neighbour, IsNear({0, 0, 0}));
    EXPECT_EQ(records[0].width, 2);
    EXPECT_THAT(records[1].neighbour, IsNear({10, 10, 0}));
    EXPECT_EQ(records[1].width, 4);
    pt = {0.5, 0, 0};
    // The points overload lists neighbours only. The first vertex has just one, the next vertex
    // (10, 0).
    ASSERT_TRUE(KQTPLLine::getPtNear3Pt(pl, pt, points, 1));
    expectPoints(points, {{10, 0, 0}});

    // A vertex exactly tol away does not count.
    pt = {1, 0, 0};
    // At a distance equal to tol, the records overload still returns true but with no records,
    // while the points overload returns false.
    EXPECT_TRUE(KQTPLLine::getPtNear3Pt(pl, pt, records, 1));
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(KQTPLLine::getPtNear3Pt(pl, pt, points, 1));
    EXPECT_FALSE(KQTPLLine::getPtNear3Pt(addLine(), pt, records, 1));
}

TEST_F(KQTPLLineQueriesTest, ClosestPointsAndDistancesAlong) {
    struct Case {
        std::string name;
        ObjectId id;
        Point3d pt;
        Point3d closest;
    };
    // Closest points are not taken on extensions: (15, 3) goes to the line's end (10, 0). The
    // bulge 1 on (0, 0)-(10, 0) is a half circle about (5, 0) with radius 5, so (5, -9) goes to
    // (5, -5).
    const std::vector<Case> cases = {
        {"line, not extended", add(new cad::Line({0, 0, 0}, {10, 0, 0})), {15, 3, 0}, {10, 0, 0}},
        {"arc", add(new cad::Arc({0, 0, 0}, 2, 0, kPi)), {0, 5, 0}, {0, 2, 0}},
        {"circle", add(new cad::Circle({0, 0, 0}, 1)), {3, 0, 0}, {1, 0, 0}},
        {"bulged polyline", addPolyline({{0, 0}, {10, 0}}, false, {1}), {5, -9, 0}, {5, -5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point3d pt = c.pt, closest;
        EXPECT_EQ(KQTPLLine::getClosestPointTo(c.id, pt, closest), 1);
        EXPECT_THAT(closest, IsNear(c.closest));
        // The distance is the straight distance from the point to its closest point, for example 3
        // for the circle case, from (3, 0) to (1, 0).
        EXPECT_NEAR(KQTPLLine::getClosestPointToLineDis(c.id, pt), c.pt.distanceTo(c.closest), 1e-9);
    }
    Point3d pt{1, 1, 0};
    // An entity that is not a curve gives 1000000000 instead of a distance.
    EXPECT_EQ(KQTPLLine::getClosestPointToLineDis(add(new cad::BlockReference), pt), 1000000000);

    double dist = -1;
    const ObjectId bulged = addPolyline({{0, 0}, {10, 0}, {20, 0}}, false, {0, -1});
    EXPECT_EQ(KQTPLLine::getDisFromPoint(bulged, {15, 5, 0}, dist), 1);
    // (15, 5) is the top of the bulged half circle, so the length along the curve is 10 for
    // segment 0 plus a quarter circle of radius 5, which is 2.5 * pi, about 17.85 in all.
    EXPECT_NEAR(dist, 10 + 2.5 * kPi, 1e-9);
    // A point off the curve returns 0 and sets the distance to 0. A line also returns 0.
    EXPECT_EQ(KQTPLLine::getDisFromPoint(bulged, {15, 0, 0}, dist), 0);
    EXPECT_EQ(dist, 0);
    EXPECT_EQ(KQTPLLine::getDisFromPoint(addLine(), {0, 0, 0}, dist), 0);
}

TEST_F(KQTPLLineQueriesTest, SortsPointsAlongACurve) {
    const ObjectId pl = addStraight();
    Point3dArray pts = {{25, 0, 0}, {5, 0, 0}, {15, 0, 0}};
    // Orders the points by distance along the polyline from its start.
    EXPECT_EQ(KQTPLLine::SortPtInCurve(pts, pl), 1);
    expectPoints(pts, {{5, 0, 0}, {15, 0, 0}, {25, 0, 0}});

    Point3dArray off = {{25, 0, 0}, {5, 5, 0}};
    // If any point is off the curve, the call returns 0.
    EXPECT_EQ(KQTPLLine::SortPtInCurve(off, pl), 0);

    const ObjectId locked = addStraight();
    lockEntitysLayer(locked);
    Point3dArray kept = {{25, 0, 0}, {5, 0, 0}};
    // On a locked layer the call returns 0 and leaves the points in the order given.
    EXPECT_EQ(KQTPLLine::SortPtInCurve(kept, locked), 0);
    expectPoints(kept, {{25, 0, 0}, {5, 0, 0}});
}

TEST_F(KQTPLLineQueriesTest, MovesEndVerticesAndOpensAndCloses) {
    ObjectId pl = addStraight();
    Point3d start{-1, 1, 7}, end{31, 1, 7};
    KQTPLLine::SetLineStartp(pl, start);
    KQTPLLine::SetLineEndp(pl, end);
    // Only x and y of the new end points are used; the z of 7 is dropped and the vertices stay at
    // 0.
    expectPoints(vertices(pl), {{-1, 1, 0}, {10, 0, 0}, {20, 0, 0}, {31, 1, 0}});

    ObjectId square = addSquare();
    KQTPLLine::Setclose(square, true);
    EXPECT_TRUE(cad::ObjectPtr<cad::Polyline>(square, cad::OpenMode::ForRead)->isClosed());
    KQTPLLine::Setclose(square, false);
    EXPECT_FALSE(cad::ObjectPtr<cad::Polyline>(square, cad::OpenMode::ForRead)->isClosed());
    // Opening the closed square appends a fifth vertex at (0, -0.001), a thousandth past the start
    // along the old closing segment's direction.
    expectPoints(vertices(square), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, -0.001, 0}});
    KQTPLLine::Setclose(square, false);
    // Opening a polyline that is already open adds no vertex.
    EXPECT_EQ(vertices(square).size(), 5u);
    KQTPLLine::Setclose(square, true);
    EXPECT_TRUE(cad::ObjectPtr<cad::Polyline>(square, cad::OpenMode::ForRead)->isClosed());
}

TEST_F(KQTPLLineQueriesTest, TrimsAPolylineBetweenTwoPoints) {
    struct Case {
        std::string name;
        Point3d p1;
        Point3d p2;
        Point3dArray kept;
    };
    // Keeps the part between the two points whatever their order, with the interior vertices in
    // between. A cut at the last vertex keeps (30, 0) once, without doubling it.
    const std::vector<Case> cases = {
        {"inside the end segments", {5, 0, 0}, {25, 0, 0}, {{5, 0, 0}, {10, 0, 0}, {20, 0, 0}, {25, 0, 0}}},
        {"reverse order", {25, 0, 0}, {5, 0, 0}, {{5, 0, 0}, {10, 0, 0}, {20, 0, 0}, {25, 0, 0}}},
        {"both in one segment", {12, 0, 0}, {18, 0, 0}, {{12, 0, 0}, {18, 0, 0}}},
        {"to the last vertex keeps the end", {15, 0, 0}, {30, 0, 0}, {{15, 0, 0}, {20, 0, 0}, {30, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectId pl = addStraight();
        KQTPLLine::CutFrom2Pt(c.p1, c.p2, pl);
        expectPoints(vertices(pl), c.kept);
    }
    ObjectId line = addLine();
    // Called on a line only to show the call returns; nothing about the line is checked.
    KQTPLLine::CutFrom2Pt({0, 0, 0}, {1, 0, 0}, line);
}

TEST_F(KQTPLLineQueriesTest, LineGeometry) {
    const auto lineAt = [this](double angle, Point3d from = {0, 0, 0}) {
        return add(new cad::Line(from, {from.x + 10 * std::cos(angle), from.y + 10 * std::sin(angle), 0}));
    };
    const ObjectId base = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    // The angle is given in the range 0 to 2 * pi, so a downward line gives 3 * pi / 2, not -pi /
    // 2. A polyline gives -1.
    EXPECT_NEAR(KQTPLLine::GetLineAngle(lineAt(3 * kPi / 2)), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(KQTPLLine::GetLineAngle(addStraight()), -1);

    struct Case {
        std::string name;
        ObjectId a;
        ObjectId b;
        int parallel;
    };
    const std::vector<Case> cases = {
        {"ends of the range", lineAt(0.0002), lineAt(3.1414), 1},
        {"reverse", base, add(new cad::Line({10, 5, 0}, {0, 5, 0})), 1},
        {"0.002 apart", lineAt(0.5), lineAt(0.502), 0},
        {"line and polyline", base, addStraight(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQTPLLine::IsParallel(c.a, c.b), c.parallel);
    }
    // The distance is measured between the infinite lines, so lines that do not overlap in x are
    // still 5 apart; lines that are not parallel give -1.
    EXPECT_NEAR(KQTPLLine::GetLineDis(base, add(new cad::Line({20, 5, 0}, {30, 5, 0}))), 5, 1e-12);
    EXPECT_EQ(KQTPLLine::GetLineDis(base, lineAt(1)), -1);

    // Projects onto the infinite line through the two points. (0, 4) onto the direction (1, 1)
    // gives t = 4 / 2 = 2, which is (2, 2).
    EXPECT_THAT(KQTPLLine::GetProjectPtInLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), IsNear({3, 0, 0}));
    EXPECT_THAT(KQTPLLine::GetProjectPtInLine({0, 4, 0}, {0, 0, 0}, {2, 2, 0}), IsNear({2, 2, 0}));
    // When both points coincide there is no direction, and (0, 0, 0) comes back.
    EXPECT_THAT(KQTPLLine::GetProjectPtInLine({3, 4, 0}, {1, 1, 0}, {1, 1, 0}), IsNear({0, 0, 0}));
}

TEST_F(KQTPLLineQueriesTest, PointOnAnEntity) {
    DerivedPolyline::rxInit();
    const ObjectId line = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    const ObjectId pl = addPolyline({{0, 0}, {10, 0}, {10, 10}}, false, {1, 1});
    const ObjectId square = addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {});
    const ObjectId derived = add(makePolyline(new DerivedPolyline, {{0, 0}, {10, 0}}, false, {}));
    const ObjectId arc = add(new cad::Arc({0, 0, 0}, 1, 0, kPi / 2));
    const ObjectId circle = add(new cad::Circle({0, 0, 0}, 1));
    struct Case {
        std::string name;
        ObjectId id;
        Point3d pt;
        int on;
    };
    // Lines count their extensions, but a point 1e-6 off the line does not. Polylines are tested
    // against their chords only: bulges are ignored and the closing segment is never included,
    // even when the polyline is closed. A class derived from Polyline gives 0. An arc takes only
    // the points within its own angles.
    const std::vector<Case> cases = {
        {"line extension", line, {15, 0, 0}, 1},
        {"off the line", line, {5, 1e-6, 0}, 0},
        {"polyline chord, bulge ignored", pl, {5, 0, 0}, 1},
        {"polyline, no closing segment", pl, {5, 5, 0}, 0},
        {"closed polyline, no closing segment", square, {0, 5, 0}, 0},
        {"closed polyline, its last segment", square, {5, 10, 0}, 1},
        {"derived polyline", derived, {5, 0, 0}, 0},
        {"arc", arc, {std::cos(kPi / 3), std::sin(kPi / 3), 0}, 1},
        {"circle point outside the arc", arc, {-1, 0, 0}, 0},
        {"circle", circle, {-1, 0, 0}, 1},
        {"block reference", add(new cad::BlockReference), {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQTPLLine::PtInLine(c.pt, c.id), c.on);
    }
}

TEST_F(KQTPLLineQueriesTest, BreaksALine) {
    struct Case {
        std::string name;
        Point3d p1;
        Point3d p2;
        Point3d start;
        Point3d end;
        bool piece;
    };
    // The kept line runs from its start to the nearer break point, and the new piece runs from the
    // farther one to the end, with the source's colour and thickness. A break at either end only
    // shortens the line. Covering the whole line, or a point off the line, changes nothing and
    // adds no piece.
    const std::vector<Case> cases = {
        {"inside", {2, 0, 0}, {5, 0, 0}, {0, 0, 0}, {2, 0, 0}, true},
        {"inside, reversed", {5, 0, 0}, {2, 0, 0}, {0, 0, 0}, {2, 0, 0}, true},
        {"at the start", {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {10, 0, 0}, false},
        {"at the end", {6, 0, 0}, {10, 0, 0}, {0, 0, 0}, {6, 0, 0}, false},
        {"whole line", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}, false},
        {"off the line", {2, 1, 0}, {5, 0, 0}, {0, 0, 0}, {10, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* line = new cad::Line({0, 0, 0}, {10, 0, 0});
        line->setColorIndex(3);
        line->setThickness(2);
        const ObjectId id = add(line);
        const ObjectId piece = KQTPLLine::BreakLine(id, c.p1, c.p2);
        {
            cad::ObjectPtr<cad::Line> kept(id, cad::OpenMode::ForRead);
            EXPECT_THAT(kept->startPoint(), IsNear(c.start));
            EXPECT_THAT(kept->endPoint(), IsNear(c.end));
        }
        ASSERT_EQ(!piece.isNull(), c.piece);
        if (c.piece) {
            cad::ObjectPtr<cad::Line> added(piece, cad::OpenMode::ForRead);
            ASSERT_TRUE(added);
            // Only the inside cases add a piece, and both break there at 5, so the piece is always
            // (5, 0)-(10, 0).
            EXPECT_THAT(added->startPoint(), IsNear({5, 0, 0}));
            EXPECT_THAT(added->endPoint(), IsNear({10, 0, 0}));
            EXPECT_EQ(added->colorIndex(), 3);
            EXPECT_EQ(added->thickness(), 2);
        }
    }
}

TEST_F(KQTPLLineQueriesTest, BreaksAnArc) {
    const auto at = [](double angle) { return Point3d{std::cos(angle), std::sin(angle), 0}; };
    struct Case {
        std::string name;
        double start;
        double end;
        double a1;
        double a2;
        double keptStart;
        double keptEnd;
        std::optional<double> pieceStart;
    };
    // Break points are ordered along the arc from its start, not by angle. On the arc from 3 * pi
    // / 2 through 0 to pi / 2, 7 * pi / 4 comes before pi / 4, so the kept arc ends at 7 * pi / 4
    // and the piece starts at pi / 4. Breaks at an end trim the arc, and a break covering the
    // whole arc leaves it unchanged.
    const std::vector<Case> cases = {
        {"inside", 0, kPi / 2, kPi / 6, kPi / 3, 0, kPi / 6, kPi / 3},
        {"inside, reversed", 0, kPi / 2, kPi / 3, kPi / 6, 0, kPi / 6, kPi / 3},
        {"through angle 0", 3 * kPi / 2, kPi / 2, kPi / 4, 7 * kPi / 4, 3 * kPi / 2, 7 * kPi / 4, kPi / 4},
        {"at the start", 0, kPi / 2, 0, kPi / 3, kPi / 3, kPi / 2, std::nullopt},
        {"at the end", 0, kPi / 2, kPi / 6, kPi / 2, 0, kPi / 6, std::nullopt},
        {"whole arc", 0, kPi / 2, kPi / 2, 0, 0, kPi / 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjectId id = add(new cad::Arc({0, 0, 0}, 1, c.start, c.end));
        const ObjectId piece = KQTPLLine::BreakArc(id, at(c.a1), at(c.a2));
        {
            cad::ObjectPtr<cad::Arc> kept(id, cad::OpenMode::ForRead);
            EXPECT_NEAR(kept->startAngle(), c.keptStart, 1e-9);
            EXPECT_NEAR(kept->endAngle(), c.keptEnd, 1e-9);
        }
        ASSERT_EQ(!piece.isNull(), c.pieceStart.has_value());
        if (c.pieceStart) {
            cad::ObjectPtr<cad::Arc> added(piece, cad::OpenMode::ForRead);
            ASSERT_TRUE(added);
            EXPECT_NEAR(added->startAngle(), *c.pieceStart, 1e-9);
            // The new piece always runs to the source arc's end angle, with the same radius.
            EXPECT_NEAR(added->endAngle(), c.end, 1e-9);
            EXPECT_EQ(added->radius(), 1);
        }
    }
}

TEST_F(KQTPLLineQueriesTest, BreaksAOneSegmentPolyline) {
    auto* source = makePolyline(new cad::Polyline, {{0, 0}, {10, 0}}, false, {});
    source->setWidthsAt(0, 1, 2);
    const ObjectId id = add(source);
    // The break points are given reversed as 7 and 3 but are ordered along the segment. The source
    // keeps (0, 0)-(3, 0) and the piece gets (7, 0)-(10, 0).
    const ObjectId piece = KQTPLLine::BreakPLine(id, {7, 0, 0}, {3, 0, 0});
    expectPoints(vertices(id), {{0, 0, 0}, {3, 0, 0}});
    ASSERT_FALSE(piece.isNull());
    expectPoints(vertices(piece), {{7, 0, 0}, {10, 0, 0}});
    double startWidth = 0, endWidth = 0;
    cad::ObjectPtr<cad::Polyline>(piece, cad::OpenMode::ForRead)->getWidthsAt(1, startWidth, endWidth);
    // The piece's vertex 1 carries widths 1 and 2, the widths of the source segment.
    EXPECT_EQ(startWidth, 1);
    EXPECT_EQ(endWidth, 2);

    // A break starting at the first vertex only trims the start, leaving (1, 0)-(3, 0), and adds
    // no piece.
    EXPECT_TRUE(KQTPLLine::BreakPLine(id, {0, 0, 0}, {1, 0, 0}).isNull());
    expectPoints(vertices(id), {{1, 0, 0}, {3, 0, 0}});
    // A break from vertex to vertex adds no piece, and a line is not broken at all.
    EXPECT_TRUE(KQTPLLine::BreakPLine(id, {1, 0, 0}, {3, 0, 0}).isNull());
    EXPECT_TRUE(KQTPLLine::BreakPLine(addLine(), {0, 0, 0}, {1, 0, 0}).isNull());
}

TEST_F(KQTPLLineQueriesTest, OffsetCopyGoesIntoModelSpaceBesideTheSource) {
    const ObjectId corner = addPolyline({{0, 0}, {10, 0}, {10, 10}});
    const ObjectId copy = KQTPLLine::Cutoffectpline(corner, 1);
    ASSERT_FALSE(copy.isNull());
    // The copy goes into model space right after its source, and the source's vertices stay as
    // they were.
    EXPECT_EQ(modelSpace(), (std::vector<ObjectId>{corner, copy}));
    // A positive distance offsets to the right of the direction of travel.
    expectPoints(vertices(copy), {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}});
    expectPoints(vertices(corner), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

TEST_F(KQTPLLineQueriesTest, OffsetCopiesOnBothSidesOneAfterTheOther) {
    const ObjectId circle = add(new cad::Circle({0, 0, 0}, 2));
    const auto radiusOf = [](ObjectId id) {
        cad::ObjectPtr<cad::Circle> offset(id, cad::OpenMode::ForRead);
        return offset ? offset->radius() : -1;
    };
    ObjectId plus, minus;
    KQTPLLine::Cutoffectpline(circle, 1, plus, minus);
    // The positive-side copy is appended first and the negative-side copy second: radii 2 + 1 and
    // 2 - 1.
    EXPECT_EQ(modelSpace(), (std::vector<ObjectId>{circle, plus, minus}));
    EXPECT_EQ(radiusOf(plus), 3);
    EXPECT_EQ(radiusOf(minus), 1);
    // Inwards past its centre the circle has no offset.
    KQTPLLine::Cutoffectpline(circle, 3, plus, minus);
    EXPECT_EQ(radiusOf(plus), 5);
    // With distance 3 the inner radius would be 2 - 3 < 0, so minus comes back null and only the
    // radius-5 copy is added.
    EXPECT_TRUE(minus.isNull());
}

TEST_F(KQTPLLineQueriesTest, WithoutAnOffsetCurveNothingIsAdded) {
    const ObjectId text = add(new cad::Text({0, 0, 0}, "A"));
    const ObjectId erased = addStraight();
    cad::ObjectPtr<cad::Entity>(erased, cad::OpenMode::ForWrite)->erase();
    for (ObjectId id : {text, erased, ObjectId()})
        EXPECT_TRUE(KQTPLLine::Cutoffectpline(id, 1).isNull());
    // Model space still holds just the text: no offset was added for the text, the erased polyline
    // or the null id.
    EXPECT_EQ(modelSpace().size(), 1u);
}

TEST_F(KQTPLLineQueriesTest, VerticesOfA2dPolylineLeaveItInTheDrawingAsItWas) {
    cad::PolylineShape shape;
    shape.vertices = {{{1, 2}, 0, 0, 0.5}, {{3, 4}, 0, 0, 0}, {{5, 6}, 0, 0, 0}};
    shape.elevation = 7;
    auto* polyline = new cad::Polyline2d;
    polyline->setShape(shape);
    const ObjectId id = add(polyline);
    Point3dArray pts{{9, 9, 9}};
    // The array is replaced, not appended to. The points take z = 0 even though the elevation is
    // 7.
    EXPECT_EQ(KQTPLLine::getALLPoints2dPL(id, pts), 1);
    expectPoints(pts, {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}});
    // The polyline stays the only entity in model space, and its shape, bulge included, is
    // unchanged.
    EXPECT_EQ(modelSpace(), std::vector<ObjectId>{id});
    {
        cad::ObjectPtr<cad::Polyline2d> source(id, cad::OpenMode::ForRead);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->shape(), shape);
    }
    // Only a 2-D polyline converts; the points stay as they were otherwise.
    for (ObjectId other : {addLine(), addStraight(), ObjectId()}) {
        Point3dArray kept{{9, 9, 9}};
        // Unlike getALLPoints, a failure here leaves the caller's array as it was.
        EXPECT_EQ(KQTPLLine::getALLPoints2dPL(other, kept), -1);
        EXPECT_EQ(kept, (Point3dArray{{9, 9, 9}}));
    }
}

} // namespace
