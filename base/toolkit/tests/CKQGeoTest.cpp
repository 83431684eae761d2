/*
 * Checks the CKQGeo geometry helpers against inputs with known answers: midpoints and distances,
 * turn direction, bulges, angles, areas, offsets, distance to a line, mirror images, array search,
 * and point-in-rectangle, polygon and region tests. Most tests run a table of small structs
 * through one function. Where a 2d, array or double[3] form exists, it is held to the same
 * expected value. Only the world-to-user test uses a host fixture, since it opens a document and
 * sets its current UCS first.
 */
#include "toolkit/CKQGeo.h"

#include "geom/Angles.h"
#include "hostapp/editor/DocumentViews.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geom::kPi;
using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

// Points within 1e-9 in space count as equal, for results that pass through sine and cosine.
bool near(const Point3d& a, const Point3d& b) {
    return a.distanceTo(b) < 1e-9;
}

TEST(CKQGeo, MidpointsAndDistances) {
    EXPECT_EQ(CKQGeo::Mid(Point3d{0, 0, 0}, Point3d{2, 4, -6}), (Point3d{1, 2, -3}));
    EXPECT_EQ(CKQGeo::Mid(Point2d{1, 1}, Point2d{2, 3}), (Point2d{1.5, 2}));
    // The values are chosen to come out exact: 4 + 9 + 36 = 49, whose root is 7, and 9 + 16 = 25
    // for the 2d case, so EXPECT_EQ needs no tolerance.
    EXPECT_EQ(CKQGeo::Distance(Point3d{0, 0, 0}, Point3d{2, 3, 6}), 7);
    EXPECT_EQ(CKQGeo::Distance(Point2d{0, 0}, Point2d{3, 4}), 5);
}

struct TurnCase {
    Point3d p1, p2, p3;
    int expected;
};

TEST(CKQGeo, ClockWiseIsOneForLeftTurnsAndStraightOn) {
    // Leaving (0,0) along +x, a left turn to (1,1) gives 1 and a right turn to (1,-1) gives 0.
    // Going on to (2,0) gives 1, while doubling back to (0,0) gives 0.
    const TurnCase cases[] = {
        {{0, 0}, {1, 0}, {1, 1}, 1},
        {{0, 0}, {1, 0}, {1, -1}, 0},
        {{0, 0}, {1, 0}, {2, 0}, 1},
        {{0, 0}, {1, 0}, {0, 0}, 0},
    };
    for (const TurnCase& c : cases)
        EXPECT_EQ(CKQGeo::ClockWise(c.p1, c.p2, c.p3), c.expected) << c.p3.x << "," << c.p3.y;
}

struct BulgeCase {
    Point3d start, mid, end;
    double expected;
};

TEST(CKQGeo, BulgeOfThreePoints) {
    const double quarter = std::tan(kPi / 8); // a quarter circle
    // The bulge is the tangent of a quarter of the swept angle, negative for a clockwise arc. A
    // half circle sweeps pi and gives tan(pi/4) = 1. The clockwise three-quarter arc sweeps 3pi/2
    // and gives -tan(3pi/8).
    const BulgeCase cases[] = {
        {{1, 0}, {0, 1}, {-1, 0}, 1},
        {{-1, 0}, {0, 1}, {1, 0}, -1},
        {{1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, quarter},
        {{1, 0}, {0, -1}, {0, 1}, -std::tan(3 * kPi / 8)}, // three quarters, clockwise
        {{0, 0}, {1, 1}, {2, 2}, 0},
        {{0, 0}, {3, 3}, {2, 2}, 0},          // collinear with mid outside
        {{1, 1}, {1, 1}, {2, 0}, 0},          // coinciding points
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 9}, 0}, // on one vertical line: one point in plan
    };
    for (const BulgeCase& c : cases) {
        EXPECT_NEAR(CKQGeo::GetBulgeOf3Pt(c.start, c.mid, c.end), c.expected, 1e-12);
        const double s[3] = {c.start.x, c.start.y, c.start.z};
        const double m[3] = {c.mid.x, c.mid.y, c.mid.z};
        const double e[3] = {c.end.x, c.end.y, c.end.z};
        EXPECT_NEAR(CKQGeo::GetBulgeOf3Pt(s, m, e), c.expected, 1e-12);
    }
}

TEST(CKQGeo, AnglesBetweenLinesAreAcute) {
    // The three-point form measures at the middle point and folds the result to the acute angle
    // between the lines. The 135 degrees at (0,0) between (1,0) and (-1,1) gives pi/4, and a
    // straight line gives 0.
    EXPECT_NEAR(CKQGeo::Angle(Point3d{1, 0}, Point3d{0, 0}, Point3d{-1, 1}), kPi / 4, 1e-12);
    EXPECT_NEAR(CKQGeo::Angle(Point3d{1, 0}, Point3d{0, 0}, Point3d{1, 1}), kPi / 4, 1e-12);
    EXPECT_NEAR(CKQGeo::Angle(Point3d{1, 0}, Point3d{0, 0}, Point3d{-1, 0}), 0, 1e-12);
    EXPECT_NEAR(CKQGeo::Angle(Point3d{0, 0}, Point3d{1, 0}, Point3d{5, 5}, Point3d{5, 6}), kPi / 2, 1e-12);
    // The four-point form folds the same way: the lines along +x and toward (-1,-1) meet at 225
    // degrees, reported as pi/4.
    EXPECT_NEAR(CKQGeo::Angle(Point3d{0, 0}, Point3d{2, 0}, Point3d{0, 0}, Point3d{-1, -1}), kPi / 4, 1e-12);
    // The two-point form is a direction and is not folded or negative: straight down is 3pi/2, not
    // -pi/2, and coinciding points give 0.
    EXPECT_NEAR(CKQGeo::Angle(Point3d{0, 0}, Point3d{0, -1}), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(CKQGeo::Angle(Point3d{1, 1}, Point3d{1, 1}), 0);
    // Polar steps from (1,1,7) by 2 at pi/2, so only y changes and z is kept.
    EXPECT_TRUE(near(CKQGeo::Polar({1, 1, 7}, kPi / 2, 2), {1, 3, 7}));
}

struct TriangleCase {
    Point3d a, b, c;
    double area;
};

TEST(CKQGeo, TriangleAreasAreZeroWhenDegenerate) {
    // The 3-4-5 triangle has area 4 * 3 / 2 = 6. The upright one has the same legs in the YZ
    // plane, so the 3d form is not confined to plan.
    const TriangleCase cases[] = {
        {{0, 0}, {4, 0}, {0, 3}, 6},          // right angle at a
        {{0, 0}, {1, 0}, {2, 0}, 0},          // collinear
        {{0, 0}, {0.1, 0}, {0.3, 0}, 0},      // sides that round to just closing
        {{2, 2}, {2, 2}, {2, 2}, 0},          // one point
        {{0, 0, 0}, {0, 4, 0}, {0, 0, 3}, 6}, // upright in space
    };
    for (const TriangleCase& c : cases) {
        EXPECT_NEAR(CKQGeo::GetTrigonArea(c.a, c.b, c.c), c.area, 1e-12);
        // The 2d form is tried only where every z is 0, since convert2d drops z and would flatten
        // the upright triangle to a line.
        if (c.a.z == 0 && c.b.z == 0 && c.c.z == 0) {
            EXPECT_NEAR(CKQGeo::GetTrigonArea(c.a.convert2d(), c.b.convert2d(), c.c.convert2d()), c.area,
                        1e-12);
        }
    }
}

TEST(CKQGeo, OffsetsAlongAndAcrossALine) {
    // PtYc goes on past the second point along p1 to p2: 10 + 5 = 15. A negative length steps back
    // toward p1: 10 - 4 = 6.
    EXPECT_TRUE(near(CKQGeo::PtYc({0, 0, 0}, {10, 0, 0}, 5), {15, 0, 0}));
    EXPECT_TRUE(near(CKQGeo::PtYc({0, 0, 0}, {10, 0, 0}, -4), {6, 0, 0}));
    // PtPy shifts the second point across the line, to the left of the direction p1 to p2 for a
    // positive distance: heading along +x, y becomes 5.
    EXPECT_TRUE(near(CKQGeo::PtPy({0, 0, 0}, {10, 0, 0}, 5), {10, 5, 0}));
    EXPECT_TRUE(near(CKQGeo::PtPy({0, 0, 0}, {10, 0, 0}, -5), {10, -5, 0}));
    Point3d q1, q2;
    CKQGeo::PtPy({0, 0, 0}, {10, 0, 0}, 5, q1, q2);
    EXPECT_TRUE(near(q1, {0, 5, 0}));
    EXPECT_TRUE(near(q2, {10, 5, 0}));
    // Equal points give no direction: the end stays where it is.
    EXPECT_EQ(CKQGeo::PtYc({3, 3, 3}, {3, 3, 3}, 5), (Point3d{3, 3, 3}));
    EXPECT_EQ(CKQGeo::PtPy({3, 3, 3}, {3, 3, 3}, 5), (Point3d{3, 3, 3}));
}

TEST(CKQGeo, DistanceToTheUnboundedLine) {
    EXPECT_NEAR(CKQGeo::Ptdis({0, 0, 0}, {10, 0, 0}, {3, 4, 0}), 4, 1e-12);
    // (13,4) lies past the segment's end. Its distance to (10,0) would be 5, yet the result is 4,
    // measured to the line extended.
    EXPECT_NEAR(CKQGeo::Ptdis({0, 0, 0}, {10, 0, 0}, {13, 4, 0}), 4, 1e-12);
    EXPECT_NEAR(CKQGeo::Ptdis({0, 0, 0}, {10, 0, 0}, {-20, -4, 0}), 4, 1e-12);
    EXPECT_EQ(CKQGeo::Ptdis({0, 0, 0}, {10, 0, 0}, {10, 0, 0}), 0);
}

TEST(CKQGeo, MirrorImages) {
    // Across the line p1p2 in plan when v is the Z axis.
    EXPECT_TRUE(near(CKQGeo::Mirror(Point3d{0, 0, 0}, Point3d{1, 1, 0}, Point3d{1, 0, 5}, Vector3d::kZAxis),
                     {0, 1, 5}));
    // The point-and-direction form mirrors across the plane through y = 2 spanned by X and Z. So y
    // = 5 reflects to 2 - 3 = -1, while x and z stay.
    EXPECT_TRUE(near(CKQGeo::Mirror(Point3d{0, 2, 0}, Vector3d::kXAxis, Point3d{3, 5, 1}, Vector3d::kZAxis),
                     {3, -1, 1}));
    // Parallel directions span no plane: the point stays.
    EXPECT_EQ(CKQGeo::Mirror(Point3d{}, Vector3d::kXAxis, Point3d{3, 5, 1}, Vector3d{2, 0, 0}),
              (Point3d{3, 5, 1}));
}

TEST(CKQGeo, FindInArrays) {
    const cad::Point3dArray pts{{5, 5, 5}, {1, 0, 0}, {1, 0, 0}};
    // Points match within a tolerance: a difference of 0.001 matches and 0.0011 does not. Of the
    // two equal entries, the first index, 1, comes back.
    EXPECT_EQ(CKQGeo::FindInArr(Point3d{1.001, 0, 0}, pts), 1);
    EXPECT_EQ(CKQGeo::FindInArr(Point3d{1.0011, 0, 0}, pts), -1);
    EXPECT_EQ(CKQGeo::FindInArr(Point3d{1, 0, 0}, {}), -1);

    const cad::StringArray names{"电缆", "ABC", "abc"};
    // Strings compare without regard to case: "abc" first matches "ABC" at index 1, before the
    // exact entry at 2. A prefix such as "ab" does not match.
    EXPECT_EQ(CKQGeo::FindInArr(std::string("abc"), names), 1);
    EXPECT_EQ(CKQGeo::FindInArr(std::string("电缆"), names), 0);
    EXPECT_EQ(CKQGeo::FindInArr(std::string("ab"), names), -1);

    cad::Database database;
    const cad::ObjectIdArray ids{database.layerTableId(), database.blockTableId()};
    EXPECT_EQ(CKQGeo::FindInArr(database.blockTableId(), ids), 1);
    EXPECT_EQ(CKQGeo::FindInArr(cad::ObjectId{}, ids), -1);
}

TEST(CKQGeo, PointInRectIsStrictAfterWidening) {
    const geom::Extents3d box{{0, 0, 0}, {10, 5, 0}};
    // z plays no part: a point 100 above the flat box still counts as inside, while one on its
    // edge with no tolerance does not.
    EXPECT_EQ(CKQGeo::PointInRect({5, 2, 100}, box, 0), 1);
    EXPECT_EQ(CKQGeo::PointInRect({0, 2, 0}, box, 0), 0);
    EXPECT_EQ(CKQGeo::PointInRect({-0.5, 2, 0}, box, 0.5), 0); // exactly on min.x - tol
    EXPECT_EQ(CKQGeo::PointInRect({-0.4, 2, 0}, box, 0.5), 1);
    EXPECT_EQ(CKQGeo::PointInRect({10.4, 5.4, 0}, box, 0.5), 1);
}

TEST(CKQGeo, LengthsAndAreas) {
    // Each leg counts in space: 5 in plan, then 12 straight up, 17 in all. One point or none has
    // no length.
    EXPECT_EQ(CKQGeo::Getleng({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}), 17);
    EXPECT_EQ(CKQGeo::Getleng({{1, 1, 1}}), 0);
    EXPECT_EQ(CKQGeo::Getleng({}), 0);

    EXPECT_EQ(CKQGeo::GetArea(cad::Point2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1);
    // Winding does not change the sign, and a repeated first point at the end adds nothing.
    EXPECT_EQ(CKQGeo::GetArea(cad::Point2dArray{{0, 1}, {1, 1}, {1, 0}, {0, 0}}), 1);         // clockwise
    EXPECT_EQ(CKQGeo::GetArea(cad::Point2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1); // closed
    EXPECT_EQ(CKQGeo::GetArea(cad::Point2dArray{{0, 0}, {1, 0}}), 0);

    const cad::Point3dArray square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(CKQGeo::GetArea(square, Vector3d{0, 0, 1}), 1);
    // The XZ square's area vector, (1,0,0) x (0,0,1) = (0,-1,0), points against the normal given,
    // yet the result is 1, so the sign is dropped.
    EXPECT_EQ(
        CKQGeo::GetArea(cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, Vector3d{0, 1, 0}), 1);
    // The normal's length does not scale the result: the 1 by 2 rectangle in the YZ plane gives 2
    // with normal (3,0,0).
    EXPECT_EQ(
        CKQGeo::GetArea(cad::Point3dArray{{0, 0, 0}, {0, 1, 0}, {0, 1, 2}, {0, 0, 2}}, Vector3d{3, 0, 0}), 2);
    // A square tilted 45 degrees about X: its projection is smaller, the normal's length makes up.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(
        CKQGeo::GetArea(cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, h, h}, {0, h, h}}, Vector3d{0, -1, 1}), 1,
        1e-12);
    EXPECT_EQ(CKQGeo::GetArea(cad::Point3dArray{{0, 0, 0}, {1, 0, 0}}, Vector3d{0, 0, 1}), 0);
    EXPECT_EQ(CKQGeo::GetArea(square, Vector3d{}), 0); // no normal, no area
}

struct InAreaCase {
    Point3d pt;
    bool inside;
};

TEST(CKQGeo, PointInPolygonByRayLeavesTheArrayAlone) {
    // Points on an edge or a vertex count as inside, and z is ignored: (1,1,7) sits on a corner in
    // plan.
    const InAreaCase squareCases[] = {
        {{0.5, 0.5}, true},  {{1, 0.5}, true},    {{0, 0}, true},     {{1, 1, 7}, true},
        {{1.5, 0.5}, false}, {{0.5, 1.5}, false}, {{-0.1, 0}, false}, {{0.5, 0}, true},
    };
    const cad::Point3dArray open{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const cad::Point3dArray closed{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const cad::Point3dArray& square : {open, closed}) {
        // A copy is passed and compared with the original after each call, to show the search
        // leaves its array as it was, for both the open and the closed form.
        cad::Point3dArray polygon = square;
        for (const InAreaCase& c : squareCases) {
            EXPECT_EQ(CKQGeo::IsPtInArea(c.pt, polygon), c.inside) << c.pt.x << "," << c.pt.y;
            EXPECT_EQ(polygon, square);
        }
    }

    // The ray through vertices: a diamond, whose left and right corners lie on the ray of its
    // middle, and a dent whose tip touches the ray from above.
    const cad::Point3dArray diamond{{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}};
    // The dent runs down from (3,3) to its tip (2,1) and back up to (1,3). So (2,2) lies in the
    // notch and is outside, (2,0.5) below the tip is inside, and (0.5,3) lies on the top edge.
    const cad::Point3dArray dented{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {3, 3, 0},
                                   {2, 1, 0}, {1, 3, 0}, {0, 3, 0}};
    const struct {
        const cad::Point3dArray& polygon;
        InAreaCase c;
    } rayCases[] = {
        {diamond, {{0.5, 1}, true}}, {diamond, {{1.5, 1}, true}}, {diamond, {{-0.5, 1}, false}},
        {diamond, {{1, 1.5}, true}}, {dented, {{0.5, 1}, true}},  {dented, {{0.5, 3}, true}},
        {dented, {{2, 2}, false}},   {dented, {{3.5, 2}, true}},  {dented, {{2, 0.5}, true}},
    };
    for (const auto& r : rayCases)
        EXPECT_EQ(CKQGeo::IsPtInArea(r.c.pt, r.polygon), r.c.inside) << r.c.pt.x << "," << r.c.pt.y;

    EXPECT_FALSE(CKQGeo::IsPtInArea({0, 0, 0}, {{0, 0, 0}, {1, 1, 0}}));
    // Repeated vertices make edges of no length, which count nothing.
    EXPECT_TRUE(CKQGeo::IsPtInArea({0.5, 0.5, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    // All points on one line: only the line itself is inside.
    EXPECT_TRUE(CKQGeo::IsPtInArea({1, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
}

TEST(CKQGeo, PointInRegionTests) {
    const cad::Point2dArray square2{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(CKQGeo::PointInRegion(Point2d{1, 1}, square2, 1e-9), 1);
    EXPECT_EQ(CKQGeo::PointInRegion(Point2d{2, 1}, square2, 1e-9), 1);
    EXPECT_EQ(CKQGeo::PointInRegion(Point2d{3, 1}, square2, 1e-9), 0);
    EXPECT_EQ(CKQGeo::PointInRegion(Point2d{1, 1}, cad::Point2dArray{{0, 0}, {2, 0}}, 1e-9), 0);

    const cad::Point3dArray square3{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // On the edge that ends in the nearest vertex the area does not change; on the one that starts
    // there it does.
    EXPECT_EQ(CKQGeo::PointInRegion(Point3d{0, 0.5, 0}, square3, 1e-9), 0);
    EXPECT_EQ(CKQGeo::PointInRegion(Point3d{0.5, 0, 0}, square3, 1e-9), 1);
    EXPECT_EQ(CKQGeo::PointInRegion(Point3d{0.5, 0.5, 0}, square3, 1e-9), 1);
    EXPECT_EQ(CKQGeo::PointInRegion(Point3d{0.5, 0.5, 0}, cad::Point3dArray{{0, 0, 0}, {2, 0, 0}}, 1e-9), 0);
}

class CKQGeoUcs : public testsupport::HostTest {};

TEST_F(CKQGeoUcs, WorldAndUserCoordinates) {
    cad::DocumentManager::instance().newDocument();
    EXPECT_EQ(CKQGeo::W2U(Point3d{1, 2, 3}), (Point3d{1, 2, 3}));
    // The user X axis is world +y and user Y is world -x, with origin (10,0,0), so user Z stays
    // world +z.
    ASSERT_EQ(cad::DocumentViews::instance().setCurrentUcs({10, 0, 0}, {0, 1, 0}, {-1, 0, 0}),
              cad::Status::Ok);
    // World (10,3,4) is (0,3,4) from the origin. Along user X that is 3, along user Y (-1,0,0) it
    // is 0, and z stays 4.
    EXPECT_TRUE(near(CKQGeo::W2U(Point3d{10, 3, 4}), {3, 0, 4}));
    EXPECT_TRUE(near(CKQGeo::U2W(Point3d{3, 0, 4}), {10, 3, 4}));
    const Point2d user = CKQGeo::W2U(Point2d{10, 3});
    EXPECT_NEAR(user.x, 3, 1e-12);
    EXPECT_NEAR(user.y, 0, 1e-12);
    const Point2d world = CKQGeo::U2W(Point2d{3, 0});
    EXPECT_NEAR(world.x, 10, 1e-12);
    EXPECT_NEAR(world.y, 3, 1e-12);
}

} // namespace
