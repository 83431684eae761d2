/*
 * Checks that isEqualTo on points and vectors uses the thresholds in Tolerance, while == compares
 * exactly. It also checks that assigning to Tolerance::global() or passing a Tolerance changes the
 * result. Each case runs in 3-D and, where relevant, in 2-D through convert2d.
 */
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

namespace {

using namespace geom;
using ::testing::Not;
using testsupport::IsNear;

// Restores the process-wide tolerance after a test changes it.
class EqualityTest : public ::testing::Test {
protected:
    void TearDown() override { Tolerance::global() = saved_; }

private:
    // saved_ is initialized when the fixture is constructed, before the test body runs, so it
    // holds the tolerance from before any change.
    Tolerance saved_ = Tolerance::global();
};

TEST_F(EqualityTest, PointsAreEqualWithinEqualPoint) {
    struct Case {
        Point3d a, b;
        bool equal;
    };
    // The passing and failing distances place the default equalPoint between about 0.87e-10 and
    // 1.41e-10.
    const Case cases[] = {
        {{1, 2, 3}, {1 + 0.5e-10, 2, 3}, true},
        {{1, 2, 3}, {1 + 2e-10, 2, 3}, false},
        {{0, 0, 0}, {0.5e-10, 0.5e-10, 0.5e-10}, true}, // 0.87e-10 apart, 0.71e-10 in plan
        {{0, 0, 0}, {1e-10, 1e-10, 0}, false},          // about 1.41e-10 apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isEqualTo(c.b), c.equal) << ::testing::PrintToString(c.b);
        // convert2d drops z, so the third case is 0.71e-10 apart in plan and keeps the same
        // expectation.
        EXPECT_EQ(c.a.convert2d().isEqualTo(c.b.convert2d()), c.equal) << ::testing::PrintToString(c.b);
    }
}

TEST_F(EqualityTest, ExactComparisonIgnoresTolerance) {
    EXPECT_FALSE((Point3d{1, 2, 3} == Point3d{1 + 0.5e-10, 2, 3}));
    EXPECT_TRUE((Point3d{1, 2, 3} == Point3d{1, 2, 3}));
    EXPECT_FALSE((Vector2d{1, 0} == Vector2d{1, 1e-15}));
}

TEST_F(EqualityTest, VectorsAreEqualWithinEqualVector) {
    // These cases place the default equalVector between 0.5e-12 and 2e-12.
    EXPECT_THAT((Vector3d{1, 0, 0}), IsNear({1, 0.5e-12, 0}));
    EXPECT_THAT((Vector3d{1, 0, 0}), Not(IsNear({1, 2e-12, 0})));
    EXPECT_THAT((Vector2d{0, 1}), IsNear({0.5e-12, 1}));
    EXPECT_THAT((Vector2d{0, 1}), Not(IsNear({2e-12, 1})));
}

TEST_F(EqualityTest, GlobalToleranceDecides) {
    const Point3d a{5, 5, 5}, b{5, 5 + 2e-10, 5};
    ASSERT_THAT(a, Not(IsNear(b)));
    // The two points are 2e-10 apart, which is beyond the default threshold but within 1e-9.
    Tolerance::global().equalPoint = 1e-9;
    EXPECT_THAT(a, IsNear(b));
    EXPECT_THAT(a.convert2d(), IsNear({5, 5 + 2e-10}));

    const Vector3d v{0, 0, 1}, w{0, 1e-11, 1};
    ASSERT_THAT(v, Not(IsNear(w)));
    // The two vectors are 1e-11 apart, which is only within tolerance once equalVector is raised
    // to 1e-10.
    Tolerance::global().equalVector = 1e-10;
    EXPECT_THAT(v, IsNear(w));
}

TEST_F(EqualityTest, ExplicitToleranceOverridesGlobal) {
    // Both thresholds are set to 1e-3, so 0.0005 passes and 0.002 fails regardless of the global
    // tolerance.
    const Tolerance loose{1e-3, 1e-3};
    EXPECT_THAT((Point3d{0, 0, 0}), IsNear({0.0005, 0, 0}, loose));
    EXPECT_THAT((Point3d{0, 0, 0}), Not(IsNear({0.002, 0, 0}, loose)));
}

} // namespace
