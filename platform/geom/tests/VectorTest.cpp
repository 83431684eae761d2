/*
 * Checks geom's angle helpers and its vector and point types: normalisation into the half-open
 * full turn, signed angles about a reference axis, precision for nearly parallel vectors,
 * zero-length handling, direction relations, perpendiculars, rotation and transformation, the 2D
 * counterparts and constexpr point arithmetic. Table-driven tests stream the input into each
 * failure message so the failing row can be found.
 */
#include "testing/GeomMatchers.h"

#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace geom;
using testsupport::IsNear;

// Tolerance for every angle comparison below.
constexpr double kAngleEps = 1e-12;

TEST(AnglesTest, NormalizeAngleLandsInFullTurn) {
    struct Case {
        double in, out;
    };
    // -π/2 gains one turn to 3π/2, and 5π loses two turns to π. Both ±2π and -1e-20 must give
    // exactly 0, not a value at 2π. 2π - 1e-20 rounds to 2π and would fail the EXPECT_LT below.
    const Case cases[] = {
        {0, 0},      {-kPi / 2, 3 * kPi / 2}, {5 * kPi, kPi}, {kTwoPi, 0}, {-kTwoPi, 0},
        {-1e-20, 0}, {7, 7 - kTwoPi},
    };
    for (const Case& c : cases) {
        const double a = normalizeAngle(c.in);
        EXPECT_NEAR(a, c.out, kAngleEps) << c.in;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, kTwoPi);
    }
    EXPECT_DOUBLE_EQ(toRadians(180), kPi);
    EXPECT_DOUBLE_EQ(toDegrees(kPi / 2), 90);
}

TEST(Vector3dTest, AngleToWithReferenceTurnsCounterClockwise) {
    struct Case {
        Vector3d from, to, reference;
        double angle;
    };
    const Vector3d x = Vector3d::kXAxis, y = Vector3d::kYAxis, z = Vector3d::kZAxis;
    // Angles turn counter-clockwise seen from the reference's tip, so reversing the reference
    // turns π/2 into 3π/2. (1,-1,0) is 45° clockwise from x, hence 7π/4.
    const Case cases[] = {
        {x, y, z, kPi / 2},
        {y, x, z, 3 * kPi / 2},
        {x, y, -z, 3 * kPi / 2},
        {x, -x, z, kPi},
        {x, x, z, 0},
        {x, {1, -1, 0}, z, 7 * kPi / 4},
        {{3, 0, 0}, {0, 0, 2}, y, 3 * kPi / 2}, // X turns towards Z clockwise seen from +Y
        {y, z, x, kPi / 2},
    };
    for (const Case& c : cases) {
        const double a = c.from.angleTo(c.to, c.reference);
        EXPECT_NEAR(a, c.angle, kAngleEps) << ::testing::PrintToString(c.to);
        EXPECT_LT(a, kTwoPi);
        // Without a reference the angle is the smaller of the two turns: 3π/2 becomes π/2.
        EXPECT_NEAR(c.from.angleTo(c.to), std::min(c.angle, kTwoPi - c.angle), kAngleEps);
    }
}

TEST(Vector3dTest, AngleToIsAccurateForNearlyParallelVectors) {
    // The tolerance lies eleven orders of magnitude below the angle itself, so the angle must keep
    // its full relative precision for nearly parallel vectors. Taking the arccosine of the dot
    // product would lose it. The antiparallel case is held to 1e-15 near π.
    EXPECT_NEAR(Vector3d::kXAxis.angleTo({1, 1e-9, 0}), 1e-9, 1e-20);
    EXPECT_NEAR(Vector3d::kXAxis.angleTo({-1, 1e-9, 0}), kPi - 1e-9, 1e-15);
}

TEST(Vector3dTest, NormalOfZeroLengthStaysZero) {
    EXPECT_EQ((Vector3d{}.normal()), (Vector3d{}));
    // A length of 1e-13 counts as zero, so normal gives the zero vector rather than scaling it up
    // to unit length.
    EXPECT_EQ((Vector3d{1e-13, 0, 0}.normal()), (Vector3d{}));
    EXPECT_THAT((Vector3d{3, 0, 4}.normal()), IsNear(Vector3d{0.6, 0, 0.8}));
    Vector3d v{0, -2, 0};
    // normalize changes v itself and returns the result that is compared here.
    EXPECT_EQ(v.normalize(), (Vector3d{0, -1, 0}));
}

TEST(Vector3dTest, DirectionRelations) {
    const Vector3d v{1, 2, 3};
    // Parallel allows the opposite direction; codirectional does not.
    EXPECT_TRUE(v.isParallelTo(v * -7));
    EXPECT_TRUE(v.isCodirectionalTo(v * 7));
    EXPECT_FALSE(v.isCodirectionalTo(-v));
    // Changing z by 1e-6 is enough to break parallelism.
    EXPECT_FALSE(v.isParallelTo(v + Vector3d{0, 0, 1e-6}));
    EXPECT_TRUE(v.isPerpendicularTo(v.crossProduct(Vector3d::kZAxis)));
    EXPECT_FALSE(v.isPerpendicularTo(Vector3d::kZAxis));
    // The zero vector has no direction.
    EXPECT_FALSE(v.isParallelTo({}));
    // The zero vector is neither perpendicular nor parallel to anything, though isZeroLength holds
    // for it.
    EXPECT_FALSE(Vector3d{}.isPerpendicularTo(v));
    EXPECT_TRUE(Vector3d{}.isZeroLength());
}

TEST(Vector3dTest, PerpVectorKeepsLength) {
    // The vector along z, the near-axis vector (0.001,0,-1) and the zero vector cover perpVector's
    // special directions. Each result must keep the length and be perpendicular.
    for (const Vector3d v :
         {Vector3d{0, 0, 5}, Vector3d{1, 2, 3}, Vector3d{-4, 0, 0}, Vector3d{0.001, 0, -1}}) {
        const Vector3d p = v.perpVector();
        EXPECT_NEAR(p.length(), v.length(), 1e-12) << ::testing::PrintToString(v);
        EXPECT_TRUE(p.isPerpendicularTo(v)) << ::testing::PrintToString(v);
    }
    EXPECT_EQ((Vector3d{0, 0, 5}.perpVector()), (Vector3d{5, 0, 0}));
    EXPECT_EQ(Vector3d{}.perpVector(), Vector3d{});
}

TEST(Vector3dTest, RotateAndTransform) {
    Vector3d v{1, 0, 0};
    // The second expectation holds only because the first rotateBy left v at (0,1,0). A quarter
    // turn about -Z, clockwise seen from +Z, brings it back to (1,0,0). The axis' length of 3 does
    // not matter.
    EXPECT_THAT(v.rotateBy(kPi / 2, Vector3d::kZAxis), IsNear(Vector3d{0, 1, 0}));
    EXPECT_THAT(v.rotateBy(kPi / 2, {0, 0, -3}), IsNear(Vector3d{1, 0, 0}));
    // A third of a turn about (1,1,1) cycles the axes, taking x to y.
    EXPECT_THAT((Vector3d{1, 0, 0}.rotateBy(2 * kPi / 3, {1, 1, 1})), IsNear(Vector3d{0, 1, 0}));
    // Directions ignore the translation part of a matrix.
    const Matrix3d m = Matrix3d::translation({5, 6, 7}) * Matrix3d::scaling(2, Point3d::kOrigin);
    EXPECT_EQ((Vector3d{1, 2, 3}.transformedBy(m)), (Vector3d{2, 4, 6}));
    EXPECT_EQ((Vector3d{1, 2, 3}.asPoint()), (Point3d{1, 2, 3}));
}

TEST(Vector2dTest, AngleAndRotation) {
    struct Case {
        Vector2d v;
        double angle;
    };
    const Case cases[] = {
        {{1, 0}, 0}, {{0, 2}, kPi / 2}, {{-1, 0}, kPi}, {{0, -1}, 3 * kPi / 2}, {{1, -1e-20}, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(c.v.angle(), c.angle, kAngleEps) << ::testing::PrintToString(c.v);
        EXPECT_LT(c.v.angle(), kTwoPi);
    }
    // The 2D angleTo is unsigned: (1,0) to (0,-1) gives π/2, not 3π/2.
    EXPECT_NEAR((Vector2d{1, 0}.angleTo({0, -1})), kPi / 2, kAngleEps);
    EXPECT_THAT((Vector2d{1, 0}.rotateBy(kPi / 2)), IsNear(Vector2d{0, 1}));
    // perpVector is a counter-clockwise quarter turn, (x,y) to (-y,x). The cross product of a
    // counter-clockwise pair is positive.
    EXPECT_EQ((Vector2d{1, 2}.perpVector()), (Vector2d{-2, 1}));
    EXPECT_GT((Vector2d{1, 0}.crossProduct({0, 1})), 0);
    EXPECT_TRUE((Vector2d{1, 1}.isParallelTo({-2, -2})));
    EXPECT_TRUE((Vector2d{1, 1}.isPerpendicularTo({-2, 2})));
}

TEST(PointTest, ArithmeticAndConversions) {
    constexpr Point3d p{1, 2, 3};
    // The static_asserts require these operators to be constexpr. Point minus point yields a
    // Vector3d; point plus vector yields a Point3d.
    static_assert(p - Point3d{1, 1, 1} == Vector3d{0, 1, 2});
    static_assert(p + Vector3d{1, 0, 0} == Point3d{2, 2, 3});
    static_assert(2 * Vector3d{1, 2, 3} / 2 == Vector3d{1, 2, 3});
    // convert2d drops z and to3d supplies the new one.
    static_assert(p.convert2d().to3d(9) == Point3d{1, 2, 9});
    EXPECT_DOUBLE_EQ(p.distanceTo({4, 6, 3}), 5);
    EXPECT_DOUBLE_EQ((Point2d{0, 0}.distanceTo({3, 4})), 5);
    // Plan points transform as if at z = 0.
    const Matrix3d m = Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, {1, 1, 0});
    EXPECT_THAT((Point2d{1, 0}.transformedBy(m)), IsNear(Point2d{2, 1}));
    Point3d q{1, 0, 0};
    // transformBy changes q itself.
    q.transformBy(m);
    EXPECT_THAT(q, IsNear(Point3d{2, 1, 0}));
}

} // namespace
