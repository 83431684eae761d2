// Measuring along lines, arcs, circles and polylines with straight, bulged and empty segments.

#include "CurveMakers.h"

#include "cad/curves/CurveGeometry.h"
#include "cad/entities/Curve.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cad;
using namespace testsupport;

using geom::kPi;
using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

// Absolute tolerance for every coordinate and measure compared with EXPECT_NEAR in these tests.
constexpr double kNear = 1e-9;

// Builds a fresh entity and takes its CurveGeometry. If the entity has none, the EXPECT records a
// failure. The caller still gets a value: the geometry of a unit line along X. The entity is
// destroyed when this returns, yet callers go on querying the returned geometry.
CurveGeometry geometryOf(const Make& make) {
    std::unique_ptr<Entity> entity(make());
    const auto curve = CurveGeometry::of(*entity);
    EXPECT_TRUE(curve.has_value());
    // value_or keeps an empty optional from being dereferenced after the failure above has already
    // been recorded.
    return curve.value_or(*CurveGeometry::of(Line({0, 0, 0}, {1, 0, 0})));
}

void expectNear(const Point3d& actual, const Point3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

// The sine and cosine of 45 degrees. For example, the midpoint of kClockwiseCorner's arc is (1 -
// kHalfRoot2, kHalfRoot2), since that arc has centre (1, 0) and radius 1.
const double kHalfRoot2 = std::sqrt(0.5);

// A square's corner cut by a clockwise quarter arc from (0, 0) to (1, 1), then straight on.
const Make kClockwiseCorner = polyline({{{0, 0}, -std::tan(kPi / 8)}, {{1, 1}}, {{3, 1}}});
// A half circle below (0, 0) to (2, 0) that runs on tangentially into a line up to (2, 5).
const Make kTangentJoin = polyline({{{0, 0}, 1}, {{2, 0}}, {{2, 5}}});
// A closed 4 by 2 rectangle. Its perimeter is 12 and its parameters run from 0 to 4, one per side
// including the closing one.
const Make kRectangle = polyline({{{0, 0}}, {{4, 0}}, {{4, 2}}, {{0, 2}}}, true);

// A point on a curve with the measures expected there. dist is the length from the start. For a
// line param is the length, for an arc or circle it is the angle, and for a polyline it is the
// segment index plus the fraction along it. deriv is d point / d param, so for a polyline its
// length is the segment's length.
struct OnCurveCase {
    std::string name;
    Make make;
    Point3d point;
    double dist;
    double param;
    unsigned int segment;
    Vector3d deriv;
};

// A point at a vertex is reported on the segment that starts there, as in "vertex after an arc"
// and "vertex of an empty segment". An empty segment still takes one parameter step: (5, 2) is 2/5
// along segment 2, so param 2.4 and dist 5 + 2 = 7. The arc across the X axis keeps counting from
// its start angle 3π/2, so (1, 0) gives 2π, not 0. A closed polyline's start gives param 0, not 4.
const std::vector<OnCurveCase> kOnCurve = {
    {"line", line({0, 0, 0}, {10, 0, 0}), {4, 0, 0}, 4, 4, 0, {1, 0, 0}},
    {"line end", line({0, 0, 0}, {10, 0, 0}), {10, 0, 0}, 10, 10, 0, {1, 0, 0}},
    {"arc",
     arc({0, 0, 0}, 2, 0, kPi / 2),
     {std::sqrt(2.0), std::sqrt(2.0), 0},
     kPi / 2,
     kPi / 4,
     0,
     {-std::sqrt(2.0), std::sqrt(2.0), 0}},
    {"arc across the X axis",
     arc({0, 0, 0}, 1, 3 * kPi / 2, kPi / 2),
     {1, 0, 0},
     kPi / 2,
     2 * kPi,
     0,
     {0, 1, 0}},
    {"circle", circle({1, 1, 0}, 1), {1, 2, 0}, kPi / 2, kPi / 2, 0, {-1, 0, 0}},
    {"circle start", circle({1, 1, 0}, 1), {2, 1, 0}, 0, 0, 0, {0, 1, 0}},
    {"polyline", polyline({{{0, 0}}, {{10, 0}}, {{10, 10}}}), {10, 5, 0}, 15, 1.5, 1, {0, 10, 0}},
    {"bulge 1", polyline({{{0, 0}, 1}, {{2, 0}}}), {1, -1, 0}, kPi / 2, 0.5, 0, {kPi, 0, 0}},
    {"bulge -1", polyline({{{0, 0}, -1}, {{2, 0}}}), {1, 1, 0}, kPi / 2, 0.5, 0, {kPi, 0, 0}},
    {"clockwise arc",
     kClockwiseCorner,
     {1 - kHalfRoot2, kHalfRoot2, 0},
     kPi / 4,
     0.5,
     0,
     {kPi / 2 * kHalfRoot2, kPi / 2 * kHalfRoot2, 0}},
    {"vertex after an arc", kClockwiseCorner, {1, 1, 0}, kPi / 2, 1, 1, {2, 0, 0}},
    {"past an empty segment",
     polyline({{{0, 0}}, {{5, 0}}, {{5, 0}}, {{5, 5}}}),
     {5, 2, 0},
     7,
     2.4,
     2,
     {0, 5, 0}},
    {"vertex of an empty segment",
     polyline({{{0, 0}}, {{5, 0}}, {{5, 0}}, {{5, 5}}}),
     {5, 0, 0},
     5,
     2,
     2,
     {0, 5, 0}},
    {"tangent join of an arc and a line", kTangentJoin, {2, 0, 0}, kPi, 1, 1, {0, 5, 0}},
    {"closing segment", kRectangle, {0, 1, 0}, 11, 3.5, 3, {0, -2, 0}},
    {"closed start", kRectangle, {0, 0, 0}, 0, 0, 0, {4, 0, 0}},
};

// Each case runs the point queries forward. It then checks that pointAtDist and pointAtParam map
// back to the same point, and that an on-curve point is its own closest point. The ASSERTs guard
// each dereference, and a failed ASSERT ends the whole test at that case.
TEST(CurveGeometryTest, QueriesAtPointsOnCurves) {
    for (const OnCurveCase& c : kOnCurve) {
        SCOPED_TRACE(c.name);
        const CurveGeometry curve = geometryOf(c.make);
        ASSERT_TRUE(curve.distAtPoint(c.point));
        EXPECT_NEAR(*curve.distAtPoint(c.point), c.dist, kNear);
        ASSERT_TRUE(curve.paramAtPoint(c.point));
        EXPECT_NEAR(*curve.paramAtPoint(c.point), c.param, kNear);
        EXPECT_EQ(curve.segmentAtPoint(c.point), c.segment);
        ASSERT_TRUE(curve.firstDerivAtPoint(c.point));
        // The derivative is compared as a point offset from the origin so that expectNear can be
        // reused.
        expectNear(Point3d::kOrigin + *curve.firstDerivAtPoint(c.point), Point3d::kOrigin + c.deriv);
        ASSERT_TRUE(curve.pointAtDist(c.dist));
        expectNear(*curve.pointAtDist(c.dist), c.point);
        ASSERT_TRUE(curve.pointAtParam(c.param));
        expectNear(*curve.pointAtParam(c.param), c.point);
        expectNear(curve.closestPointTo(c.point), c.point);
    }
}

struct OffCurveCase {
    std::string name;
    Make make;
    Point3d point;
};

// Each point lies just off the curve: 1e-6 beside a line, on its extension, on an arc's circle
// outside its angles, at the centre, above the plane, or at the chord midpoint of a bulge.
// Rejecting the 1e-6 offset shows the on-curve test is tighter than that. All four queries must
// give nothing.
TEST(CurveGeometryTest, PointsOffCurvesGiveNothing) {
    const std::vector<OffCurveCase> cases = {
        {"beside a line", line({0, 0, 0}, {10, 0, 0}), {5, 1e-6, 0}},
        {"on a line's extension", line({0, 0, 0}, {10, 0, 0}), {11, 0, 0}},
        {"on an arc's circle", arc({0, 0, 0}, 2, 0, kPi / 2), {0, -2, 0}},
        {"an arc's centre", arc({0, 0, 0}, 2, 0, kPi / 2), {0, 0, 0}},
        {"above a circle", circle({0, 0, 0}, 1), {1, 0, 1}},
        {"inside a bulge", polyline({{{0, 0}, -1}, {{2, 0}}}), {1, 0, 0}},
    };
    for (const OffCurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveGeometry curve = geometryOf(c.make);
        EXPECT_FALSE(curve.distAtPoint(c.point));
        EXPECT_FALSE(curve.paramAtPoint(c.point));
        EXPECT_FALSE(curve.segmentAtPoint(c.point));
        EXPECT_FALSE(curve.firstDerivAtPoint(c.point));
    }
}

struct EndsCase {
    std::string name;
    Make make;
    Point3d start;
    Point3d end;
    double length;
    double startParam;
    double endParam;
};

// A line's parameter range equals its length, here 5 by the 3-4-5 triangle. An arc's range runs
// over its angles. A polyline's range counts its segments. So two coincident vertices give length
// 0 but end parameter 1, and a single vertex gives 0 for both.
TEST(CurveGeometryTest, EndsLengthAndRange) {
    const std::vector<EndsCase> cases = {
        {"line", line({1, 1, 1}, {4, 5, 1}), {1, 1, 1}, {4, 5, 1}, 5, 0, 5},
        {"arc", arc({0, 0, 0}, 2, 0, kPi / 2), {2, 0, 0}, {0, 2, 0}, kPi, 0, kPi / 2},
        {"circle", circle({1, 1, 0}, 1), {2, 1, 0}, {2, 1, 0}, 2 * kPi, 0, 2 * kPi},
        {"bulge -1", polyline({{{0, 0}, -1}, {{2, 0}}}), {0, 0, 0}, {2, 0, 0}, kPi, 0, 1},
        {"closed", kRectangle, {0, 0, 0}, {0, 0, 0}, 12, 0, 4},
        {"one vertex", polyline({{{3, 4}}}), {3, 4, 0}, {3, 4, 0}, 0, 0, 0},
        {"coincident vertices", polyline({{{2, 2}, 1}, {{2, 2}}}), {2, 2, 0}, {2, 2, 0}, 0, 0, 1},
        {"line of no length", line({1, 1, 0}, {1, 1, 0}), {1, 1, 0}, {1, 1, 0}, 0, 0, 0},
    };
    for (const EndsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveGeometry curve = geometryOf(c.make);
        expectNear(curve.startPoint(), c.start);
        expectNear(curve.endPoint(), c.end);
        EXPECT_NEAR(curve.length(), c.length, kNear);
        EXPECT_NEAR(curve.startParam(), c.startParam, kNear);
        EXPECT_NEAR(curve.endParam(), c.endParam, kNear);
        // Half a unit outside the range gives nothing, even for curves of zero length.
        EXPECT_FALSE(curve.pointAtDist(-0.5));
        EXPECT_FALSE(curve.pointAtDist(c.length + 0.5));
        EXPECT_FALSE(curve.pointAtParam(c.endParam + 0.5));
        // Compares the optional with exactly 0.0, with no tolerance, so the start must measure as
        // exactly zero.
        EXPECT_EQ(curve.distAtPoint(c.start), 0.0);
    }
}

// A curve that collapses to one point has no tangent there, so the derivative query gives nothing.
TEST(CurveGeometryTest, DegenerateCurvesHaveNoDirection) {
    for (const Make& make :
         {polyline({{{3, 4}}}), polyline({{{2, 2}, 1}, {{2, 2}}}), line({1, 1, 0}, {1, 1, 0})}) {
        const CurveGeometry curve = geometryOf(make);
        EXPECT_FALSE(curve.firstDerivAtPoint(curve.startPoint()));
    }
}

// Exact equality with no tolerance: evaluating a bulge arc at a vertex's parameter or at the full
// length must return the vertex coordinates themselves. The interior vertex belongs to segment 1,
// the one that starts there.
TEST(CurveGeometryTest, BulgedSegmentsEndExactlyOnTheirVertices) {
    const CurveGeometry curve = geometryOf(polyline({{{0.1, 0.3}, 0.37}, {{7.3, 2.9}, -2.5}, {{-1.7, 4.1}}}));
    EXPECT_EQ(*curve.pointAtParam(1), (Point3d{7.3, 2.9, 0}));
    EXPECT_EQ(*curve.pointAtParam(2), (Point3d{-1.7, 4.1, 0}));
    EXPECT_EQ(*curve.pointAtDist(curve.length()), (Point3d{-1.7, 4.1, 0}));
    EXPECT_EQ(curve.endPoint(), (Point3d{-1.7, 4.1, 0}));
    EXPECT_EQ(curve.segmentAtPoint({7.3, 2.9, 0}), 1u);
}

struct ClosestCase {
    std::string name;
    Make make;
    Point3d from;
    Point3d closest;
};

// Closest points are clamped to the curve. From (0, -5), the arc's end (2, 0) is about 5.39 away
// and (0, 2) is 7 away, so the former is chosen. From an arc's centre every point is equally near,
// and the start is expected. Inside the rectangle, the bottom side at distance 0.5 is nearer than
// the others.
TEST(CurveGeometryTest, ClosestPointsStayOnTheCurve) {
    const std::vector<ClosestCase> cases = {
        {"beside a line", line({0, 0, 0}, {10, 0, 0}), {5, 3, 2}, {5, 0, 0}},
        {"before a line", line({0, 0, 0}, {10, 0, 0}), {-3, 2, 0}, {0, 0, 0}},
        {"outside an arc", arc({0, 0, 0}, 2, 0, kPi / 2), {3, 3, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}},
        {"beyond an arc's angles", arc({0, 0, 0}, 2, 0, kPi / 2), {0, -5, 0}, {2, 0, 0}},
        {"an arc's centre", arc({0, 0, 0}, 2, 0, kPi / 2), {0, 0, 0}, {2, 0, 0}},
        {"above a clockwise bulge", polyline({{{0, 0}, -1}, {{2, 0}}}), {1, 5, 0}, {1, 1, 0}},
        {"beside a tangent join", kTangentJoin, {3, 0, 0}, {2, 0, 0}},
        {"inside a rectangle", kRectangle, {1, 0.5, 0}, {1, 0, 0}},
        {"off a one-vertex polyline", polyline({{{3, 4}}}), {0, 0, 0}, {3, 4, 0}},
    };
    for (const ClosestCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(geometryOf(c.make).closestPointTo(c.from), c.closest);
    }
}

// A text entity gives no curve geometry.
TEST(CurveGeometryTest, OtherEntitiesAreNoCurves) {
    Text text;
    EXPECT_FALSE(CurveGeometry::of(text));
}

// The curve's own queries, asked through the curve base class.
std::unique_ptr<Curve> curveOf(const Make& make) {
    // The rxCast check only records a failure. The pointer is then moved to a Curve owner without
    // copying the entity.
    std::unique_ptr<Entity> entity(make());
    EXPECT_TRUE(rxCast<Curve>(entity.get()));
    return std::unique_ptr<Curve>(static_cast<Curve*>(entity.release()));
}

// With extension, an open line or polyline continues along its first or last segment, and an arc
// continues onto its full circle: from (-5, 0) the arc's circle of radius 2 gives (-2, 0). Points
// nearest an interior part, a closed polyline or a circle give the same answer with or without
// extension.
TEST(CurveQueriesTest, ClosestPointsExtendTheEndsOfOpenCurves) {
    const Make kBend = polyline({{{0, 0}}, {{10, 0}}, {{10, 10}}});
    struct Case {
        const char* name;
        Make make;
        Point3d from;
        Point3d closest;
        Point3d extended;
    };
    const std::vector<Case> cases = {
        {"beyond a line's end", line({0, 0, 0}, {10, 0, 0}), {15, 3, 0}, {10, 0, 0}, {15, 0, 0}},
        {"before a line's start", line({0, 0, 0}, {10, 0, 0}), {-4, -1, 0}, {0, 0, 0}, {-4, 0, 0}},
        {"where an arc does not run", arc({0, 0, 0}, 2, 0, kPi / 2), {-5, 0, 0}, {0, 2, 0}, {-2, 0, 0}},
        {"before a polyline's first segment", kBend, {-5, 1, 0}, {0, 0, 0}, {-5, 0, 0}},
        {"beyond a polyline's last segment", kBend, {11, 15, 0}, {10, 10, 0}, {10, 15, 0}},
        {"beside a polyline's middle", kBend, {9, 5, 0}, {10, 5, 0}, {10, 5, 0}},
        {"outside a closed polyline", kRectangle, {6, -1, 0}, {4, 0, 0}, {4, 0, 0}},
        {"outside a circle", circle({0, 0, 0}, 2), {0, 5, 0}, {0, 2, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto curve = curveOf(c.make);
        Point3d closest, extended;
        ASSERT_EQ(curve->getClosestPointTo(c.from, closest), Status::Ok);
        // The third argument asks for the extended curve.
        ASSERT_EQ(curve->getClosestPointTo(c.from, extended, true), Status::Ok);
        expectNear(closest, c.closest);
        expectNear(extended, c.extended);
    }
}

// A measure of a curve and its status; an output that gets no value stays at -1.
struct MeasureCase {
    const char* name;
    Make make;
    // Writes its result into the double and returns the status of the query.
    std::function<Status(const Curve&, double&)> measure;
    Status status;
    double value;
};

// Adapts getArea to the signature of MeasureCase::measure.
Status area(const Curve& curve, double& value) {
    return curve.getArea(value);
}

// The distance at a parameter.
std::function<Status(const Curve&, double&)> distAt(double param) {
    // The parameter is captured by value, so the function outlives the table entry that made it.
    return [param](const Curve& curve, double& value) { return curve.getDistAtParam(param, value); };
}

// Areas come out positive whether a closed shape runs clockwise or counter-clockwise. A bulge
// outside the square adds a half circle of radius 2 (2π), and one cut in subtracts it. Two closed
// half circles of radius 1 give π. The arc's parameter 3π/4 lies π/4 past its start angle, which
// at radius 2 gives π/2. Parameter 1.5 on the bend gives 10 + 0.5 × 4 = 12. Parameter 1.5 is past
// the end of a one-segment polyline, whose range is 0 to 1.
TEST(CurveQueriesTest, AreasOfClosedCurvesAndDistancesAtParameters) {
    const std::vector<MeasureCase> cases = {
        {"area of a circle", circle({5, 5, 0}, 2), area, Status::Ok, 4 * kPi},
        {"area of a rectangle", kRectangle, area, Status::Ok, 8},
        {"area of two half circles", polyline({{{0, 0}, 1}, {{2, 0}, 1}}, true), area, Status::Ok, kPi},
        {"area of a square with a half circle outside, counter-clockwise",
         polyline({{{0, 0}, 1}, {{4, 0}}, {{4, 4}}, {{0, 4}}}, true), area, Status::Ok, 16 + 2 * kPi},
        {"area of a square with a half circle outside, clockwise",
         polyline({{{0, 0}}, {{0, 4}}, {{4, 4}}, {{4, 0}, -1}}, true), area, Status::Ok, 16 + 2 * kPi},
        {"area of a square with a half circle cut in",
         polyline({{{0, 0}, -1}, {{4, 0}}, {{4, 4}}, {{0, 4}}}, true), area, Status::Ok, 16 - 2 * kPi},
        {"area of a 2-D polyline", polyline<Polyline2d>({{{0, 0}}, {{4, 0}}, {{4, 2}}, {{0, 2}}}, true), area,
         Status::Ok, 8},
        {"no area of an open polyline", polyline({{{0, 0}}, {{4, 0}}, {{4, 2}}}), area, Status::NotApplicable,
         -1},
        {"no area of a line", line({0, 0, 0}, {4, 0, 0}), area, Status::NotApplicable, -1},
        {"no area of an arc", arc({0, 0, 0}, 2, 0, kPi), area, Status::NotApplicable, -1},
        {"distance along a line", line({0, 0, 0}, {10, 0, 0}), distAt(4), Status::Ok, 4},
        {"distance along an arc from its start angle", arc({0, 0, 0}, 2, kPi / 2, kPi), distAt(kPi * 3 / 4),
         Status::Ok, kPi / 2},
        {"distance half way along a polyline's second segment", polyline({{{0, 0}}, {{10, 0}}, {{10, 4}}}),
         distAt(1.5), Status::Ok, 12},
        {"distance past a polyline's end", polyline({{{0, 0}}, {{10, 0}}}), distAt(1.5), Status::InvalidInput,
         -1},
        {"distance before a line's start", line({0, 0, 0}, {10, 0, 0}), distAt(-1), Status::InvalidInput, -1},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The -1 sentinel shows whether a failing query left its output alone.
        double value = -1;
        // The temporary curve lives until the end of the full expression, so the query runs on a
        // live object.
        EXPECT_EQ(c.measure(*curveOf(c.make), value), c.status);
        EXPECT_NEAR(value, c.value, kNear);
    }
}

// Failing queries must not touch their outputs, so both outputs start with sentinels that no valid
// result here would produce.
TEST(CurveQueriesTest, PointsOffTheCurveLeaveTheOutputsAlone) {
    const auto line10 = curveOf(line({0, 0, 0}, {10, 0, 0}));
    double dist = -1;
    geom::Vector3d deriv{7, 7, 7};
    EXPECT_EQ(line10->getDistAtPoint({5, 1, 0}, dist), Status::InvalidInput);
    EXPECT_EQ(line10->getFirstDeriv({5, 1, 0}, deriv), Status::InvalidInput);
    EXPECT_EQ(dist, -1);
    EXPECT_EQ(deriv, (geom::Vector3d{7, 7, 7}));
}

} // namespace
