// Geometry values matched as the drawing code compares them: within the tolerance given, else the
// global one; numbers alone take the type of the value matched; a failure shows both values and how
// far apart they lie.

#include "testing/GeomMatchers.h"

#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;
using ::testing::Not;
using testsupport::IsNear;

TEST(GeomMatchers, MatchAsIsEqualToDoesWithinTheToleranceGiven) {
    EXPECT_THAT((Point3d{1, 2, 3}), IsNear(Point3d{1, 2, 3 + 0.5e-10}));
    EXPECT_THAT((Point3d{1, 2, 3}), Not(IsNear(Point3d{1, 2, 3 + 2e-10})));
    // A vector's tolerance is the smaller one.
    EXPECT_THAT((Vector3d{1, 2, 3}), Not(IsNear(Vector3d{1, 2, 3 + 0.5e-10})));
    EXPECT_THAT((Point3d{0, 0, 0}), IsNear({0.0005, 0, 0}, {1e-3, 1e-3}));
    EXPECT_THAT((Point3d{0, 0, 0}), Not(IsNear({0.002, 0, 0}, {1e-3, 1e-3})));
    EXPECT_THAT(geom::Matrix3d::translation({1, 0, 0}), Not(IsNear(geom::Matrix3d{})));
}

TEST(GeomMatchers, NumbersAloneTakeTheTypeOfTheValueMatched) {
    EXPECT_THAT((Point2d{5, 6}), IsNear({5, 6}));
    // The numbers left out are zero, as in a braced value.
    EXPECT_THAT((Point3d{5, 6, 0}), IsNear({5, 6}));
    EXPECT_THAT((Point3d{5, 6, 1}), Not(IsNear({5, 6})));
}

TEST(GeomMatchers, AFailureShowsBothValuesAndHowFarApartTheyLie) {
    EXPECT_NONFATAL_FAILURE(EXPECT_THAT((Point3d{1, 2, 3}), IsNear({1, 2, 3.5})),
                            "Expected: is within the tolerance (point 1e-10, vector 1e-12) of (1, 2, 3.5)\n"
                            "  Actual: (1, 2, 3) (of type geom::Point3d), which lies 0.5 from it");
    EXPECT_NONFATAL_FAILURE(EXPECT_THAT((Vector3d{0, 0, 1}), Not(IsNear({0, 0, 1}, {0.1, 0.1}))),
                            "Expected: is not within the tolerance (point 0.1, vector 0.1) of <0, 0, 1>\n"
                            "  Actual: <0, 0, 1> (of type geom::Vector3d), which lies 0 from it");
}

} // namespace
