// KQTFPoint: point conversions and the scale, turn and move of points and point arrays.

#include "toolkit/KQTFPoint.h"

#include "geom/Angles.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

namespace {

using cad::Point2dArray;
using cad::Point3dArray;
using geom::Point2d;
using geom::Point3d;
using testsupport::IsNear;

// Compares points within the matcher's 1e-12 pair of tolerances, so results worked out through
// sine and cosine still match exact expected coordinates.
void expectNear(const Point3d& actual, const Point3d& expected) {
    EXPECT_THAT(actual, IsNear(expected, {1e-12, 1e-12}));
}

TEST(KQTFPointTest, ConversionsKeepOrDropZ) {
    Point3d p{1, 2, 3};
    double three[3] = {};
    // Writes the point into a plain array of three doubles; PointToPoint then copies all three, so
    // the round trip gives back the same z of 3.
    KQTFPoint::AcgeToPoint(p, three);
    double copied[3] = {};
    KQTFPoint::PointToPoint(three, copied);
    Point3d back;
    KQTFPoint::PointToAcge(copied, back);
    EXPECT_EQ(back, p);

    Point2d flat;
    KQTFPoint::PointToAcge2d(three, flat);
    EXPECT_EQ(flat, (Point2d{1, 2}));
    // The 2-D point is written into a three-double array with z set to 0, so the old z of 3 in
    // three[2] is overwritten.
    KQTFPoint::AcgeToPoint2d(flat, three);
    EXPECT_EQ(three[2], 0);
    KQTFPoint::Acge3dToAcge2d(p, flat);
    EXPECT_EQ(flat, (Point2d{1, 2}));
    KQTFPoint::Acge2dToAcge3d(flat, back);
    EXPECT_EQ(back, (Point3d{1, 2, 0}));
}

TEST(KQTFPointTest, ArrayConversionsAppendBehindTheOldPoints) {
    // Output arrays that already hold points are appended to, not cleared: the {9, 9} stays in
    // front of the converted points.
    Point2dArray flat{{9, 9}};
    KQTFPoint::Acge3dToAcge2d(Point3dArray{{1, 2, 3}, {4, 5, 6}}, flat);
    EXPECT_EQ(flat, (Point2dArray{{9, 9}, {1, 2}, {4, 5}}));
    Point3dArray raised{{7, 7, 7}};
    KQTFPoint::Acge2dToAcge3d(Point2dArray{{1, 2}}, raised);
    EXPECT_EQ(raised, (Point3dArray{{7, 7, 7}, {1, 2, 0}}));
}

TEST(KQTFPointTest, TheArrayScaleAddsOneToTheFactor) {
    Point3d p{2, 0, 0}, base;
    Point3d single;
    KQTFPoint::GetScPts(p, base, 2, single);
    EXPECT_EQ(single, (Point3d{4, 0, 0}));
    Point3dArray pts{p}, out{{1, 1, 1}};
    // With base at the origin and factor 2, the single form gives (4, 0, 0), but the array form
    // gives (6, 0, 0), which is what a factor of 3 would give.
    KQTFPoint::GetScPts(pts, base, 2, out);
    EXPECT_EQ(out, (Point3dArray{{1, 1, 1}, {6, 0, 0}}));
}

TEST(KQTFPointTest, TurnsTakeTheBasesZ) {
    Point3d p{1, 0, 5}, base{0, 0, 2};
    Point3d turned;
    // A quarter turn about (0, 0, 2) takes (1, 0) to (0, 1), and z becomes the base's 2, not the
    // point's 5.
    KQTFPoint::GetRoPts(p, base, geom::kPi / 2, turned);
    expectNear(turned, {0, 1, 2});
    Point3dArray pts{{1, 0, 5}, {2, 1, 0}}, out;
    // A half turn takes (2, 1, 0) to (-2, -1) and lifts it to the base's z of 2.
    KQTFPoint::GetRoPts(pts, base, geom::kPi, out);
    ASSERT_EQ(out.size(), 2u);
    expectNear(out[0], {-1, 0, 2});
    expectNear(out[1], {-2, -1, 2});
}

TEST(KQTFPointTest, MovesByTheVectorBetweenTwoPoints) {
    Point3d p{1, 1, 1}, from, to{2, 3, 0};
    Point3d moved;
    // Moves by to minus from, here (2, 3, 0), so (1, 1, 1) becomes (3, 4, 1); the array form
    // appends behind (5, 5, 5).
    KQTFPoint::GetMoPts(p, from, to, moved);
    EXPECT_EQ(moved, (Point3d{3, 4, 1}));
    Point3dArray pts{p, {0, 0, 0}}, out{{5, 5, 5}};
    KQTFPoint::GetMoPts(pts, from, to, out);
    EXPECT_EQ(out, (Point3dArray{{5, 5, 5}, {3, 4, 1}, {2, 3, 0}}));
}

} // namespace
