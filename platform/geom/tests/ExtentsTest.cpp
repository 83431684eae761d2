/*
 * Checks Extents3d as an axis-aligned box. A default box is invalid, and transforming, expanding
 * or merging it leaves it empty. Adding points or boxes grows it. A transform gives the box around
 * the moved corners, contains allows the point tolerance, intersects counts touching boxes, and
 * expandBy sweeps the box along a vector.
 */
#include "testing/GeomMatchers.h"

#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace geom;
using testsupport::IsNear;

TEST(Extents3dTest, EmptyUntilAPointIsAdded) {
    Extents3d ext;
    EXPECT_FALSE(ext.isValid());
    EXPECT_FALSE(ext.contains(Point3d::kOrigin));
    EXPECT_FALSE(ext.intersects(Extents3d{{-1, -1, -1}, {1, 1, 1}}));
    // An empty box has no corners, yet its center is the origin.
    EXPECT_EQ(ext.center(), Point3d::kOrigin);
    // An empty box stays empty even under a translation, instead of gaining a corner.
    EXPECT_EQ(ext.transformBy(Matrix3d::translation({1, 1, 1})), Extents3d{});
    EXPECT_EQ(ext.expandBy({1, 1, 1}), Extents3d{});
    EXPECT_EQ(ext.addExt(Extents3d{}), Extents3d{});

    ext.addPoint({1, 2, 3});
    EXPECT_TRUE(ext.isValid());
    EXPECT_EQ(ext, (Extents3d{{1, 2, 3}, {1, 2, 3}}));
    EXPECT_TRUE(ext.contains({1, 2, 3}));
}

TEST(Extents3dTest, AddPointsAndExtents) {
    Extents3d ext;
    ext.addPoints(std::vector<Point3d>{{1, 5, 0}, {-2, 3, 4}, {0, 7, -1}});
    EXPECT_EQ(ext, (Extents3d{{-2, 3, -1}, {1, 7, 4}}));
    // The center is the midpoint of each axis: (-2 + 1) / 2 = -0.5, (3 + 7) / 2 = 5 and (-1 + 4) /
    // 2 = 1.5.
    EXPECT_EQ(ext.center(), (Point3d{-0.5, 5, 1.5}));

    ext.addExt(Extents3d{}); // an empty box adds nothing
    EXPECT_EQ(ext, (Extents3d{{-2, 3, -1}, {1, 7, 4}}));
    ext.addExt(Extents3d{{0, 0, 0}, {10, 1, 1}});
    EXPECT_EQ(ext, (Extents3d{{-2, 0, -1}, {10, 7, 4}}));
}

TEST(Extents3dTest, TransformTakesTheBoxOfTheCorners) {
    Extents3d quarter{{0, 0, 0}, {2, 1, 1}};
    // A quarter turn sends corner (2, 1, 1) to (-1, 2, 1) and (2, 0, 0) to (0, 2, 0), which gives
    // min x = -1 and max y = 2.
    quarter.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, Point3d::kOrigin));
    EXPECT_THAT(quarter.minPoint, IsNear(Point3d{-1, 0, 0}));
    EXPECT_THAT(quarter.maxPoint, IsNear(Point3d{0, 2, 1}));

    Extents3d eighth{{0, 0, 0}, {1, 1, 0}};
    // At 45 degrees, (1, 0) goes to (h, h), (0, 1) to (-h, h) and (1, 1) to (0, 2h), so the box
    // spans x from -h to h and y from 0 to 2h.
    eighth.transformBy(Matrix3d::rotation(kPi / 4, Vector3d::kZAxis, Point3d::kOrigin));
    const double h = std::sqrt(0.5);
    EXPECT_THAT(eighth.minPoint, IsNear(Point3d{-h, 0, 0}));
    EXPECT_THAT(eighth.maxPoint, IsNear(Point3d{h, 2 * h, 0}));
}

TEST(Extents3dTest, ContainsWithinTolerance) {
    const Extents3d box{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        Point3d p;
        bool inside;
    };
    // Points on the boundary are inside, and so are points up to the point tolerance outside it:
    // 0.5e-10 beyond passes while 2e-10 fails.
    const Case cases[] = {
        {{0.5, 0.5, 0.5}, true},    {{1, 1, 1}, true},         {{1 + 0.5e-10, 0, 0}, true},
        {{1 + 2e-10, 0, 0}, false}, {{0.5, -0.1, 0.5}, false}, {{0.5, 0.5, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.p), c.inside) << ::testing::PrintToString(c.p);
}

TEST(Extents3dTest, Intersects) {
    const Extents3d box{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(box.intersects(Extents3d{{0.5, 0.5, 0.5}, {3, 3, 3}}));
    // Boxes that share only a face still count as intersecting.
    EXPECT_TRUE(box.intersects(Extents3d{{1, 0, 0}, {2, 1, 1}}));    // touching
    EXPECT_TRUE(box.intersects(Extents3d{{-1, -1, -1}, {2, 2, 2}})); // enclosing
    EXPECT_FALSE(box.intersects(Extents3d{{1.1, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(box.intersects(Extents3d{{0, 0, 2}, {1, 1, 3}}));
}

TEST(Extents3dTest, ExpandBySweepsAlongTheVector) {
    Extents3d box{{0, 0, 0}, {1, 1, 1}};
    // The box grows to cover itself moved by the vector: max x becomes 1 + 1 = 2 and min y becomes
    // 0 - 2 = -2, while z is unchanged.
    box.expandBy({1, -2, 0});
    EXPECT_EQ(box, (Extents3d{{0, -2, 0}, {2, 1, 1}}));
}

} // namespace
