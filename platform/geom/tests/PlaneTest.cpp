/*
 * Checks geom's Plane against hand-worked cases: planes from three points or from a point and a
 * normal, signed and plain distances, the closest point, the tolerance of isOn, degenerate planes,
 * line intersection and the parallel and coplanar relations. Points and vectors are compared with
 * the IsNear matcher.
 */
#include "testing/GeomMatchers.h"

#include "geom/Plane.h"

#include <gtest/gtest.h>

namespace {

using namespace geom;
using testsupport::IsNear;

TEST(PlaneTest, ThroughThreePoints) {
    // All three points have z = 1. The edges from the first point, (1,0,0) and (0,1,0), cross to
    // +Z, which is the normal the test expects.
    const Plane plane{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    ASSERT_TRUE(plane.isValid());
    EXPECT_THAT(plane.normal(), IsNear(Vector3d::kZAxis));
    // (5,5,3) lies 2 above z = 1 on the normal's side, so +2. The point below gives -2, and
    // distanceTo is its absolute value.
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo({5, 5, 3}), 2);
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo({5, 5, -1}), -2);
    EXPECT_DOUBLE_EQ(plane.distanceTo({5, 5, -1}), 2);
    EXPECT_THAT(plane.closestPointTo({5, 5, 3}), IsNear(Point3d{5, 5, 1}));
    // Between these two offsets along the normal lies the tolerance of isOn: 0.5e-10 counts as on
    // the plane, 2e-10 does not.
    EXPECT_TRUE(plane.isOn({-7, 3, 1 + 0.5e-10}));
    EXPECT_FALSE(plane.isOn({-7, 3, 1 + 2e-10}));
}

TEST(PlaneTest, NormalIsStoredNormalised) {
    // The normal (0,3,4) has length 5 and is kept as (0,0.6,0.8). Moving along the unscaled vector
    // therefore gives a distance of 5 world units.
    const Plane plane{{1, 2, 3}, {0, 3, 4}};
    EXPECT_THAT(plane.normal(), IsNear(Vector3d{0, 0.6, 0.8}));
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo(Point3d{1, 2, 3} + Vector3d{0, 3, 4}), 5);
    EXPECT_EQ(Plane{}.normal(), Vector3d::kZAxis);
    EXPECT_EQ(Plane::kXYPlane.origin(), Point3d::kOrigin);
}

TEST(PlaneTest, DegeneratePlaneMeetsNothing) {
    // Collinear points span no normal. The plane is then invalid and reports neither points on it
    // nor intersections, even for points it passes through.
    const Plane collinear{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_FALSE(collinear.isValid());
    EXPECT_FALSE(collinear.isOn({0, 0, 0}));
    Point3d out;
    EXPECT_FALSE(collinear.intersectWith({0, 0, 5}, Vector3d::kZAxis, out));
    EXPECT_FALSE((Plane{{0, 0, 0}, Vector3d{}}.isValid()));
}

TEST(PlaneTest, IntersectWithLine) {
    const Plane plane{{0, 0, 2}, Vector3d::kZAxis};
    struct Case {
        const char* name;
        Point3d linePoint;
        Vector3d lineDir;
        bool meets;
        Point3d at;
    };
    // "slanted, pointing away" meets z = 2 only behind its start: (0,0,0) - 2·(-1,0,-1) = (2,0,2).
    // So the direction is taken as an infinite line, not a ray. A line lying in the plane counts
    // as not meeting.
    const Case cases[] = {
        {"vertical", {1, 1, 0}, {0, 0, 1}, true, {1, 1, 2}},
        {"slanted, pointing away", {0, 0, 0}, {-1, 0, -1}, true, {2, 0, 2}},
        {"starting on the plane", {3, 4, 2}, {1, 2, 3}, true, {3, 4, 2}},
        {"parallel", {0, 0, 0}, {1, 1, 0}, false, {}},
        {"lying in the plane", {0, 0, 2}, {1, 0, 0}, false, {}},
        {"zero direction", {0, 0, 0}, {}, false, {}},
    };
    for (const Case& c : cases) {
        // The sentinel shows that a call that fails leaves out unchanged.
        const Point3d untouched{-9, -9, -9};
        Point3d out = untouched;
        EXPECT_EQ(plane.intersectWith(c.linePoint, c.lineDir, out), c.meets) << c.name;
        EXPECT_THAT(out, IsNear(c.meets ? c.at : untouched)) << c.name;
        // projectAlong must agree with intersectWith, both in its result and in the point it
        // writes.
        Point3d projected = untouched;
        EXPECT_EQ(plane.projectAlong(c.linePoint, c.lineDir, projected), c.meets) << c.name;
        EXPECT_EQ(projected, out) << c.name;
    }
}

TEST(PlaneTest, ParallelAndCoplanar) {
    const Plane base{{0, 0, 1}, Vector3d::kZAxis};
    // Opposite normals still count as parallel. Coplanar also needs the same plane, and (5,5,1)
    // lies on z = 1.
    EXPECT_TRUE(base.isParallelTo(Plane{{5, 5, 9}, {0, 0, -2}}));
    EXPECT_FALSE(base.isCoplanarTo(Plane{{5, 5, 9}, {0, 0, -2}}));
    EXPECT_TRUE(base.isCoplanarTo(Plane{{5, 5, 1}, {0, 0, -2}}));
    // A tilt of 1e-6 is outside the parallel tolerance.
    EXPECT_FALSE(base.isParallelTo(Plane{{0, 0, 1}, {0, 1e-6, 1}}));
    EXPECT_FALSE(base.isCoplanarTo(Plane{{0, 0, 1}, {0, 1e-6, 1}}));
}

} // namespace
