/*
 * Checks Matrix3d. The factory transforms must map points as computed by hand, a product must
 * apply its right operand first, and inverse must undo a transform. Singularity must be relative
 * to scale. Determinant, scale and shape flags, transpose and tolerant equality are checked too,
 * and the plane matrices must follow the arbitrary-axis rule. Points are moved with transformedBy
 * and compared under the global tolerance through IsNear.
 */
#include "testing/GeomMatchers.h"

#include "geom/Angles.h"
#include "geom/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace geom;
using ::testing::Not;
using testsupport::IsNear;

const Vector3d kX = Vector3d::kXAxis, kY = Vector3d::kYAxis, kZ = Vector3d::kZAxis;

struct MappingCase {
    const char* name;
    Matrix3d m;
    Point3d in, out;
};

TEST(Matrix3dTest, ConstructorsMapPointsAsComputedByHand) {
    // Worked cases: about (1, 1, 0), the point (1, 0, 0) is offset (0, -1, 0), which turns to (1,
    // 0, 0) and gives (2, 1, 0). Scaling by 2 about (1, 1, 1) turns (2, 3, 4) into (1, 1, 1) + 2 *
    // (1, 2, 3) = (3, 5, 7). For the tilted plane, (3, 0, 0) is offset (2, 0, 0), and removing
    // twice its normal part (1, 1, 0) gives (1, -2, 0).
    const MappingCase cases[] = {
        {"translation", Matrix3d::translation({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
        {"rotation about Z around (1,1,0)", Matrix3d::rotation(kPi / 2, kZ, {1, 1, 0}), {1, 0, 0}, {2, 1, 0}},
        {"rotation about X", Matrix3d::rotation(kPi / 2, kX, Point3d::kOrigin), {0, 1, 0}, {0, 0, 1}},
        {"rotation about the diagonal",
         Matrix3d::rotation(2 * kPi / 3, {1, 1, 1}, Point3d::kOrigin),
         {1, 0, 0},
         {0, 1, 0}},
        {"rotation about a zero axis", Matrix3d::rotation(1, {}, {5, 5, 5}), {1, 2, 3}, {1, 2, 3}},
        {"scaling about a center", Matrix3d::scaling(2, {1, 1, 1}), {2, 3, 4}, {3, 5, 7}},
        {"mirroring in z = 5", Matrix3d::mirroring(Plane{{0, 0, 5}, kZ}), {1, 2, 3}, {1, 2, 7}},
        {"mirroring in a tilted plane",
         Matrix3d::mirroring(Plane{{1, 0, 0}, {1, 1, 0}}),
         {3, 0, 0},
         {1, -2, 0}},
        {"mirroring through a point", Matrix3d::mirroring(Point3d{1, 1, 1}), {2, 3, 4}, {0, -1, -2}},
        {"mirroring about a diagonal line",
         Matrix3d::mirroringLine({0, 0, 0}, {1, 1, 5}),
         {1, 0, 3},
         {0, 1, 3}},
        {"mirroring about a horizontal line",
         Matrix3d::mirroringLine({0, 2, 0}, {5, 2, -1}),
         {3, 5, 1},
         {3, -1, 1}},
        {"mirroring about a vertical line",
         Matrix3d::mirroringLine({0, 0, 0}, {0, 0, 7}),
         {1, 2, 3},
         {1, 2, 3}},
        {"align world to a turned system",
         Matrix3d::alignCoordSys(Point3d::kOrigin, kX, kY, kZ, {10, 0, 0}, kY, -kX, kZ),
         {1, 2, 3},
         {8, 1, 3}},
        {"align a turned system to world",
         Matrix3d::alignCoordSys({1, 1, 0}, kY, -kX, kZ, Point3d::kOrigin, kX, kY, kZ),
         {1, 2, 0},
         {1, 0, 0}},
        {"coordinate system", Matrix3d::coordSystem({5, 5, 5}, kZ, kX, kY), {1, 2, 3}, {7, 8, 6}},
    };
    for (const MappingCase& c : cases)
        EXPECT_THAT(c.in.transformedBy(c.m), IsNear(c.out)) << c.name;
}

TEST(Matrix3dTest, CoordSystemRoundTrip) {
    // The round trip shows that coordSystem keeps the axes as given, without normalizing them or
    // making them orthogonal.
    const Point3d origin{5, -3, 2};
    const Vector3d x{0, 2, 0}, y{-1, 0, 0}, z{1, 1, 3}; // neither unit nor orthogonal
    const Matrix3d m = Matrix3d::coordSystem(origin, x, y, z);
    EXPECT_THAT((Point3d{1, 0, 0}.transformedBy(m)), IsNear(origin + x));
    const Point3d p{0.5, -7, 4};
    EXPECT_THAT(p.transformedBy(m).transformedBy(m.inverse()), IsNear(p));

    Point3d o;
    Vector3d gx, gy, gz;
    m.getCoordSystem(o, gx, gy, gz);
    EXPECT_EQ(o, origin);
    EXPECT_EQ(gx, x);
    EXPECT_EQ(gy, y);
    EXPECT_EQ(gz, z);
}

// With t * r, (1, 0, 0) is first turned to (0, 1, 0) and then moved to (10, 1, 0). With r * t, it
// is moved to (11, 0, 0) and then turned to (0, 11, 0).
TEST(Matrix3dTest, CompositionAppliesRightOperandFirst) {
    const Matrix3d t = Matrix3d::translation({10, 0, 0});
    const Matrix3d r = Matrix3d::rotation(kPi / 2, kZ, Point3d::kOrigin);
    EXPECT_THAT((Point3d{1, 0, 0}.transformedBy(t * r)), IsNear(Point3d{10, 1, 0}));
    EXPECT_THAT((Point3d{1, 0, 0}.transformedBy(r * t)), IsNear(Point3d{0, 11, 0}));
}

TEST(Matrix3dTest, InverseUndoesTheTransform) {
    const Matrix3d matrices[] = {
        Matrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6}),
        Matrix3d::scaling(1e-3, {1, 2, 3}),
        Matrix3d::mirroringLine({1, 2, 0}, {3, 7, 0}),
        Matrix3d::coordSystem({1, 1, 1}, {1, 0, 0}, {1, 1, 0}, {0, 2, 5}),
        Matrix3d::translation({3, 0, 0}) * Matrix3d::scaling(4, {1, 0, 0}) *
            Matrix3d::rotation(1, kY, {0, 0, 9}),
    };
    for (const Matrix3d& m : matrices) {
        EXPECT_FALSE(m.isSingular()) << ::testing::PrintToString(m);
        EXPECT_THAT(m.inverse() * m, IsNear(Matrix3d{})) << ::testing::PrintToString(m);
        EXPECT_THAT(m * m.inverse(), IsNear(Matrix3d{})) << ::testing::PrintToString(m);
    }
}

// A uniform scale of 1e-6 has a determinant of 1e-18, so a fixed determinant threshold would
// wrongly call it singular.
TEST(Matrix3dTest, SingularityIsRelativeToScale) {
    // Millimetres to kilometres shrinks a lot but loses no dimension.
    EXPECT_FALSE(Matrix3d::scaling(1e-6, Point3d::kOrigin).isSingular());
    EXPECT_FALSE(Matrix3d::scaling(1e6, Point3d::kOrigin).isSingular());

    // A zero Z axis flattens space into a plane; inverting the result gives the identity, since
    // Matrix3d{} is the identity.
    const Matrix3d flat = Matrix3d::coordSystem({1, 2, 3}, kX, kY, {});
    EXPECT_TRUE(flat.isSingular());
    EXPECT_TRUE(Matrix3d::scaling(0, {1, 1, 1}).isSingular());
    EXPECT_EQ(flat.inverse(), Matrix3d{});
}

TEST(Matrix3dTest, ShapeProperties) {
    struct Case {
        const char* name;
        Matrix3d m;
        double det, scale;
        bool uniScaledOrtho;
    };
    // Each determinant is the product of the axis stretches, for example 3^3 = 27. In these cases,
    // scale matches the longest axis: 2 for the stretch, and |(1, 1, 0)| = sqrt(2) for the shear.
    const Case cases[] = {
        {"rotation", Matrix3d::rotation(0.3, {1, 1, 0}, {2, 0, 0}), 1, 1, true},
        {"scaling", Matrix3d::scaling(3, {1, 2, 3}), 27, 3, true},
        {"mirroring", Matrix3d::mirroringLine({0, 0, 0}, {1, 2, 0}), -1, 1, true},
        {"stretch", Matrix3d::coordSystem({}, {2, 0, 0}, kY, kZ), 2, 2, false},
        {"shear", Matrix3d::coordSystem({}, kX, {1, 1, 0}, kZ), 1, std::sqrt(2.0), false},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.m.det(), c.det, 1e-12) << c.name;
        EXPECT_NEAR(c.m.scale(), c.scale, 1e-12) << c.name;
        EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho) << c.name;
        EXPECT_EQ(c.m.isMirroring(), c.det < 0) << c.name;
    }
}

TEST(Matrix3dTest, TransposeAndTolerantEquality) {
    Matrix3d m = Matrix3d::coordSystem({1, 2, 3}, kX, {1, 1, 0}, kZ);
    // The translation lives in column 3, so entry[2][3] = 3 moves to entry[3][2], and the Y axis's
    // x component of 1 moves from entry[0][1] to entry[1][0].
    EXPECT_EQ(m.transpose().entry[1][0], 1);
    EXPECT_EQ(m.transpose().entry[3][2], 3);
    EXPECT_EQ(m.transpose().transpose(), m);

    Matrix3d nudged = m;
    nudged.entry[0][3] += 0.5e-10; // translation compares as a point
    EXPECT_NE(nudged, m);
    EXPECT_THAT(nudged, IsNear(m));
    // The nudge of 1e-11 is beyond the default equalVector even though it is much smaller than the
    // translation nudge that passed.
    nudged.entry[0][0] += 1e-11; // the linear part compares as vectors
    EXPECT_THAT(nudged, Not(IsNear(m)));
}

// The arbitrary-axis rule: plane axes for a normal, as hand-computed.
TEST(Matrix3dTest, PlaneToWorldFollowsArbitraryAxisRule) {
    struct Case {
        Vector3d normal, xAxis;
    };
    const double r2 = std::sqrt(0.5);
    // Normalized, (0.01, 0, 1) has x of about 0.0100, inside 1/64 (about 0.0156), while (0.02, 0,
    // 1) has x of about 0.0200, outside it. Outside, Z x (0.02, 0, 1) = (0, 0.02, 0), which
    // normalizes to the Y axis.
    const Vector3d nearZ = Vector3d{0.01, 0, 1}.normal();
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{2, 2, 2}, {-r2, r2, 0}},
        {nearZ, kY.crossProduct(nearZ).normal()}, // inside the 1/64 cone: crossed with world Y
        {{0.02, 0, 1}, {0, 1, 0}},                // outside the cone: crossed with world Z
    };
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.normal);
        const Matrix3d toWorld = Matrix3d::planeToWorld(c.normal);
        Point3d origin;
        Vector3d x, y, z;
        toWorld.getCoordSystem(origin, x, y, z);
        EXPECT_EQ(origin, Point3d::kOrigin) << name;
        EXPECT_THAT(x, IsNear(c.xAxis)) << name;
        EXPECT_THAT(z, IsNear(c.normal.normal())) << name;
        EXPECT_THAT(y, IsNear(z.crossProduct(x))) << name;
        EXPECT_TRUE(toWorld.isUniScaledOrtho()) << name;
        EXPECT_NEAR(toWorld.det(), 1, 1e-12) << name;
        // worldToPlane must be the inverse of planeToWorld, and it must send the normal to +Z.
        EXPECT_THAT(Matrix3d::worldToPlane(c.normal) * toWorld, IsNear(Matrix3d{})) << name;
        EXPECT_THAT(c.normal.transformedBy(Matrix3d::worldToPlane(c.normal)).normal(), IsNear(kZ)) << name;
    }
    // A zero normal gives the identity matrix.
    EXPECT_EQ(Matrix3d::planeToWorld({}), Matrix3d{});
}

TEST(Matrix3dTest, DefaultIsIdentity) {
    const Matrix3d identity;
    EXPECT_EQ((Point3d{1, 2, 3}.transformedBy(identity)), (Point3d{1, 2, 3}));
    EXPECT_EQ(identity.det(), 1);
    EXPECT_FALSE(identity.isMirroring());
}

} // namespace
