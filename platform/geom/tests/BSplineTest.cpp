// The B-spline curve of a file's spline: a clamped cubic is the Bezier curve of its control points,
// weights make a rational curve (a quarter circle), and parts that make no curve are refused.

#include "geom/BSpline.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geom::BSpline;
using geom::Point3d;
using testsupport::IsNear;

TEST(BSpline, AClampedCubicIsTheBezierCurveOfItsControlPoints) {
    const std::vector<Point3d> control{{0, 2000, 0}, {300, 2600, 0}, {700, 1800, 0}, {1000, 2300, 5}};
    const std::optional<BSpline> spline = BSpline::make(3, control, {0, 0, 0, 0, 2, 2, 2, 2});
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->pointAt(0), control.front());
    EXPECT_EQ(spline->pointAt(2), control.back());
    // Halfway: (P0 + 3 P1 + 3 P2 + P3) / 8.
    EXPECT_THAT(spline->pointAt(1), IsNear({500, 2187.5, 0.625}, {1e-9, 1e-9}));
    const std::vector<Point3d> samples = spline->samples(4);
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_THAT(samples[2], IsNear({500, 2187.5, 0.625}, {1e-9, 1e-9}));
    // Without knots of its own it takes the same clamped ones.
    const std::optional<BSpline> clamped = BSpline::clamped(3, control);
    ASSERT_TRUE(clamped);
    EXPECT_THAT(clamped->pointAt(0.5), IsNear({500, 2187.5, 0.625}, {1e-9, 1e-9}));
}

TEST(BSpline, WeightsMakeARationalCurve) {
    const double w = std::sqrt(0.5);
    const std::optional<BSpline> quarter =
        BSpline::make(2, {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 0, 1, 1, 1}, {1, w, 1});
    ASSERT_TRUE(quarter);
    for (const Point3d& point : quarter->samples(16))
        EXPECT_NEAR(std::hypot(point.x, point.y), 10, 1e-9) << point.x << "," << point.y;
}

TEST(BSpline, SamplesWithExtremesHaveTheCurvesOwnBox) {
    // x = 3t(1-t), y = t^3 - t: a peak at t = 1/2 and a trough at t = 1/sqrt(3), both between
    // samples a quarter apart.
    const std::optional<BSpline> spline = BSpline::make(
        3, {{0, 0, 0}, {1, -1.0 / 3, 0}, {1, -2.0 / 3, 0}, {0, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    ASSERT_TRUE(spline);
    const double trough = 1 / std::sqrt(3.0);
    const double lowest = trough * trough * trough - trough;
    geom::Point3d low{1e9, 1e9, 0}, high{-1e9, -1e9, 0};
    const std::vector<Point3d> points = spline->samplesWithExtremes(3);
    for (const Point3d& point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y), 0};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), 0};
    }
    EXPECT_NEAR(high.x, 0.75, 1e-12);
    EXPECT_NEAR(low.y, lowest, 1e-12);
    EXPECT_NEAR(low.x, 0, 1e-12);
    EXPECT_NEAR(high.y, 0, 1e-12);
    // In order along the curve: the samples with the two extremes put between them.
    const std::vector<Point3d> samples = spline->samples(3);
    ASSERT_EQ(points.size(), samples.size() + 2);
    EXPECT_EQ(points[1], samples[1]);
    EXPECT_THAT(points[2], IsNear(spline->pointAt(0.5), {1e-9, 1e-9}));
    EXPECT_THAT(points[3], IsNear(spline->pointAt(trough), {1e-6, 1e-6}));
    EXPECT_EQ(points[4], samples[2]);
}

TEST(BSpline, PartsThatMakeNoCurveAreRefused) {
    const std::vector<Point3d> control{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    struct Case {
        const char* name;
        int degree;
        std::vector<Point3d> control;
        std::vector<double> knots;
        std::vector<double> weights;
    } cases[] = {
        {"degree zero", 0, control, {0, 1, 2}, {}},
        {"too few control points", 3, control, {0, 0, 0, 0, 1, 1, 1}, {}},
        {"a knot missing", 2, control, {0, 0, 0, 1, 1}, {}},
        {"knots going back", 2, control, {0, 0, 1, 0, 1, 1}, {}},
        {"no span", 2, control, {0, 0, 0, 0, 0, 0}, {}},
        {"a weight missing", 2, control, {0, 0, 0, 1, 1, 1}, {1, 1}},
        {"a weight of zero", 2, control, {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(BSpline::make(c.degree, c.control, c.knots, c.weights)) << c.name;
    EXPECT_FALSE(BSpline::clamped(3, control));
    EXPECT_FALSE(BSpline::clamped(0, control));
}

} // namespace
