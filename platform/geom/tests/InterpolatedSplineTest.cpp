// The cubic through a spline's fit points: its control points and knots are those an independent
// reader (ezdxf) gives the same fit points and end tangents, it passes through every fit point, a
// straight run stays straight, and fit points that make no curve are refused.

#include "geom/InterpolatedSpline.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using geom::BSpline;
using geom::EndTangents;
using geom::Point3d;
using testsupport::IsNear;
using Points = std::vector<Point3d>;

// Five planar fit points whose y values go up and down, shared by several tests.
const Points kWave{{0, 0, 0}, {10, 20, 0}, {30, -10, 0}, {50, 40, 0}, {60, 0, 0}};

struct FitCase {
    const char* name;
    Points fitPoints;
    // An empty value means both end tangents are estimated from the fit points.
    std::optional<EndTangents> tangents;
    // What ezdxf 0.18's construction tool gives for the same spline (to 12 digits).
    Points control;
    std::vector<double> knots;
};

TEST(InterpolatedSpline, IsTheCurveAnIndependentReaderMakesOfTheFitPoints) {
    // The knots are clamped cubic knots, four zeros and four ones, with one inner knot for each
    // fit point besides the first and last: 5 fit points give 11 knots and 7 control points.
    const std::vector<double> waveKnots{0, 0, 0, 0, 0.14567322784, 0.380564249813, 0.731391839939,
                                        1, 1, 1, 1};
    // With given tangents, the second control point lies along (2, 0, 0) from the start, and the
    // next-to-last lies above the end, opposite (0, -5, 0). Two fit points with tangents give a
    // single cubic segment of four control points with no inner knot.
    const FitCase cases[] = {
        {"tangents estimated",
         kWave,
         {},
         {{0, 0, 0},
          {0.823107997208, 7.40797197487, 0},
          {12.9632414398, 38.5651172278, 0},
          {34.7581352152, -49.2573271187, 0},
          {48.3960356532, 77.9433038304, 0},
          {59.1929430031, 13.7199689465, 0},
          {60, 0, 0}},
         waveKnots},
        {"tangents given, of any length",
         kWave,
         EndTangents{{2, 0, 0}, {0, -5, 0}},
         {{0, 0, 0},
          {7.453559925, 0, 0},
          {7.94453164583, 44.1565000269, 0},
          {37.3584298508, -52.0497263666, 0},
          {47.2661575708, 78.6305574625, 0},
          {60, 13.7436854187, 0},
          {60, 0, 0}},
         waveKnots},
        {"in space",
         {{0, 0, 0}, {10, 5, 3}, {20, 0, -4}, {25, 8, 9}},
         {},
         {{0, 0, 0},
          {2.37481170616, 2.37481170616, 1.89984936493},
          {11.0367677003, 8.54154962656, 6.70185878315},
          {21.7552192559, -4.98322504498, -10.9540626009},
          {24.5097644708, 5.15663393038, 4.48983313095},
          {25, 8, 9}},
         {0, 0, 0, 0, 0.283519129094, 0.60659505014, 1, 1, 1, 1}},
        {"two points with tangents",
         {{0, 0, 0}, {10, 5, 0}},
         EndTangents{{0, 1, 0}, {1, 0, 0}},
         {{0, 0, 0}, {0, 3.7267799625, 0}, {6.2732200375, 5, 0}, {10, 5, 0}},
         {0, 0, 0, 0, 1, 1, 1, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional means the fit points were refused.
        const std::optional<BSpline> spline = geom::interpolatingCubic(c.fitPoints, c.tangents);
        ASSERT_TRUE(spline);
        // In every case here, n fit points give n + 2 control points and n + 6 knots.
        ASSERT_EQ(spline->controlPoints().size(), c.control.size());
        for (std::size_t i = 0; i < c.control.size(); ++i)
            EXPECT_THAT(spline->controlPoints()[i], IsNear(c.control[i], {1e-9, 1e-9})) << i;
        ASSERT_EQ(spline->knots().size(), c.knots.size());
        for (std::size_t i = 0; i < c.knots.size(); ++i)
            EXPECT_NEAR(spline->knots()[i], c.knots[i], 1e-11) << i;
        // The curve passes through each fit point at its knot.
        const std::vector<double>& knots = spline->knots();
        // The first three knots repeat knots[3], so fit point k sits at knots[k + 3]. For kWave
        // this reads knots 3 to 7, that is 0, the three inner knots and 1.
        for (std::size_t k = 0; k < c.fitPoints.size(); ++k)
            EXPECT_THAT(spline->pointAt(knots[k + 3]), IsNear(c.fitPoints[k], {1e-9, 1e-9})) << k;
    }
}

TEST(InterpolatedSpline, AStraightRunStaysStraight) {
    for (const Points& run :
         {Points{{0, 0, 0}, {1, 1, 1}, {5, 5, 5}, {6, 6, 6}}, Points{{2, 3, 0}, {8, 3, 0}}}) {
        // No tangents are passed, so both end tangents are estimated.
        const std::optional<BSpline> spline = geom::interpolatingCubic(run);
        ASSERT_TRUE(spline);
        const geom::Vector3d along = run.back() - run.front();
        // A cross product near zero keeps each sample on the line, and a dot product between 0 and
        // along.lengthSqrd() keeps it between the two ends, so the curve does not overshoot.
        for (const Point3d& point : spline->samplesWithExtremes(16)) {
            const geom::Vector3d from = point - run.front();
            EXPECT_NEAR(from.crossProduct(along).length(), 0, 1e-9);
            EXPECT_GE(from.dotProduct(along), -1e-9);
            EXPECT_LE(from.dotProduct(along), along.lengthSqrd() + 1e-9);
        }
    }
}

TEST(InterpolatedSpline, RepeatsCountOnceAndPointsThatMakeNoCurveAreRefused) {
    // Consecutive copies of a fit point must give the same curve as a single copy.
    Points repeated{kWave[0], kWave[1], kWave[1], kWave[2], kWave[3], kWave[3], kWave[4]};
    const std::optional<BSpline> once = geom::interpolatingCubic(kWave);
    const std::optional<BSpline> twice = geom::interpolatingCubic(repeated);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(once->controlPoints(), twice->controlPoints());
    // A tangent of zero length gives no direction: both are estimated.
    EXPECT_EQ(geom::interpolatingCubic(kWave, EndTangents{{0, 0, 0}, {1, 0, 0}})->controlPoints(),
              once->controlPoints());
    // Points at plus and minus the largest double are so far apart that their distance overflows
    // to infinity.
    const double huge = std::numeric_limits<double>::max();
    // The refused inputs are: no points, a single point, two coincident points (which count as
    // one), a NaN coordinate, and the overflowing pair.
    for (const Points& none :
         {Points{}, Points{{1, 2, 3}}, Points{{1, 2, 3}, {1, 2, 3}},
          Points{{0, 0, 0}, {NAN, 1, 0}, {2, 0, 0}}, Points{{-huge, 0, 0}, {huge, 0, 0}}})
        EXPECT_FALSE(geom::interpolatingCubic(none)) << none.size();
}

} // namespace
