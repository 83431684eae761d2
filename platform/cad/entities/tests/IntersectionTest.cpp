// Where entities meet: lines, arcs, circles and lightweight and 2-D polylines with arc segments, in
// space and projected onto a plane, with and without extension.

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/EntityIntersections.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using namespace cad;

using geom::kPi;
using geom::Point3d;
using geom::Vector3d;
using testsupport::IsNear;
using Make = std::function<Entity*()>;

// Each Make defers building its entity until the test body calls it, so every parameterised run
// gets fresh entities; the caller owns the returned pointer, which the test wraps in a unique_ptr.
Make line(Point3d a, Point3d b) {
    return [=] { return new Line(a, b); };
}

// The normal defaults to +Z and is set after construction, which is how the upright,
// crossing-plane and seen-from-below cases tilt or flip the circle's plane.
Make circle(Point3d center, double radius, Vector3d normal = Vector3d::kZAxis) {
    return [=] {
        auto* made = new Circle(center, radius);
        made->setNormal(normal);
        return made;
    };
}

// Start and end angles are in radians; "arc over angle zero" gives start 3π/2 and end π/2, so the
// arc runs through angle zero and holds both (4, -3) and (4, 3).
Make arc(Point3d center, double radius, double start, double end) {
    return [=] { return new Arc(center, radius, start, end); };
}

// Each vertex is appended at index numVerts(), keeping the list's order; a bulge of 1 makes the
// segment that starts at that vertex a half circle, so (0,0) to (10,0) passes (5,-5), and -1
// passes (5,5).
Make polyline(std::vector<std::pair<geom::Point2d, double>> vertices, bool closed) {
    return [=] {
        auto* made = new Polyline;
        for (const auto& [point, bulge] : vertices)
            made->addVertexAt(made->numVerts(), point, bulge);
        made->setClosed(closed);
        return made;
    };
}

// A 2-D polyline of the same vertices, at an elevation.
Make polyline2d(std::vector<std::pair<geom::Point2d, double>> vertices, bool closed, double elevation) {
    // The same vertex list as a PolylineShape, so both polyline kinds can be run through the same
    // cases.
    return [=] {
        PolylineShape shape;
        for (const auto& [point, bulge] : vertices)
            shape.vertices.push_back({point, 0, 0, bulge});
        shape.flags = closed ? PolylineShape::kClosedFlag : 0;
        // The "elevated" case uses 3 and expects the found point at z 3, on the polyline rather
        // than on the projection plane.
        shape.elevation = elevation;
        auto* made = new Polyline2d;
        made->setShape(shape);
        return made;
    };
}

// A 10 by 10 square of straight segments; kOpenL drops its last vertex, leaving two segments,
// along the x axis and then up x = 10.
const std::vector<std::pair<geom::Point2d, double>> kSquare{
    {{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}};
const std::vector<std::pair<geom::Point2d, double>> kOpenL{{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}};

// self is the entity intersectWith is called on and other its argument; mode says which of them
// may be extended; expected may be in any order, since the test sorts both lists before comparing.
struct IntersectionCase {
    const char* name;
    Make self;
    Make other;
    Intersect mode;
    std::optional<geom::Plane> projection;
    std::vector<Point3d> expected;
};

// gtest calls PrintTo to describe a parameter, so a failing case is shown by its name.
void PrintTo(const IntersectionCase& c, std::ostream* out) {
    *out << c.name;
}

// A default-constructed plane; the cases that project onto it expect the results of the XY plane.
const geom::Plane kXY;

// Rules the table holds: only the operand the mode names is extended, so a gap in the argument is
// closed by ExtendArgument and not by ExtendThis; an unknown mode value extends nothing; parallel
// and overlapping lines report no point; a tangent gives one point; an arc extended is its whole
// circle; a crossing at a shared vertex is reported once; a closed polyline is never extended;
// when projected, the points lie on this entity, as the z of 3 in "the same projected" shows.
const IntersectionCase kCases[] = {
    {"crossing lines",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, -5, 0}, {5, 5, 0}),
     Intersect::OnBothOperands,
     {},
     {{5, 0, 0}}},
    {"line stopping short",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, 5, 0}, {5, 1, 0}),
     Intersect::OnBothOperands,
     {},
     {}},
    {"extending this does not reach",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, 5, 0}, {5, 1, 0}),
     Intersect::ExtendThis,
     {},
     {}},
    {"extending the argument reaches",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, 5, 0}, {5, 1, 0}),
     Intersect::ExtendArgument,
     {},
     {{5, 0, 0}}},
    {"extending both",
     line({0, 0, 0}, {1, 0, 0}),
     line({5, 5, 0}, {5, 1, 0}),
     Intersect::ExtendBoth,
     {},
     {{5, 0, 0}}},
    {"an unknown mode extends nothing",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, 5, 0}, {5, 1, 0}),
     static_cast<Intersect>(7),
     {},
     {}},
    {"parallel lines",
     line({0, 0, 0}, {10, 0, 0}),
     line({0, 1, 0}, {10, 1, 0}),
     Intersect::ExtendBoth,
     {},
     {}},
    {"overlapping lines",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, 0, 0}, {15, 0, 0}),
     Intersect::OnBothOperands,
     {},
     {}},
    {"lines crossing in space",
     line({0, 0, 0}, {10, 10, 10}),
     line({10, 0, 0}, {0, 10, 10}),
     Intersect::OnBothOperands,
     {},
     {{5, 5, 5}}},
    {"skew lines",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, -5, 1}, {5, 5, 1}),
     Intersect::OnBothOperands,
     {},
     {}},
    {"skew lines projected, the point on this line",
     line({0, 0, 0}, {10, 0, 0}),
     line({5, -5, 1}, {5, 5, 1}),
     Intersect::OnBothOperands,
     kXY,
     {{5, 0, 0}}},
    {"line through a circle",
     line({-10, 0, 0}, {10, 0, 0}),
     circle({0, 0, 0}, 5),
     Intersect::OnBothOperands,
     {},
     {{-5, 0, 0}, {5, 0, 0}}},
    {"line touching a circle",
     line({-10, 5, 0}, {10, 5, 0}),
     circle({0, 0, 0}, 5),
     Intersect::OnBothOperands,
     {},
     {{0, 5, 0}}},
    {"line through half an arc",
     line({-10, 3, 0}, {10, 3, 0}),
     arc({0, 0, 0}, 5, 0, kPi / 2),
     Intersect::OnBothOperands,
     {},
     {{4, 3, 0}}},
    {"segment short of the arc",
     line({-10, 3, 0}, {0, 3, 0}),
     arc({0, 0, 0}, 5, 0, kPi / 2),
     Intersect::OnBothOperands,
     {},
     {}},
    {"segment extended to the arc",
     line({-10, 3, 0}, {0, 3, 0}),
     arc({0, 0, 0}, 5, 0, kPi / 2),
     Intersect::ExtendThis,
     {},
     {{4, 3, 0}}},
    {"line past the arc meets its circle",
     line({-10, -3, 0}, {10, -3, 0}),
     arc({0, 0, 0}, 5, 0, kPi),
     Intersect::ExtendArgument,
     {},
     {{-4, -3, 0}, {4, -3, 0}}},
    {"line past the arc",
     line({-10, -3, 0}, {10, -3, 0}),
     arc({0, 0, 0}, 5, 0, kPi),
     Intersect::OnBothOperands,
     {},
     {}},
    {"arc over angle zero",
     arc({0, 0, 0}, 5, 3 * kPi / 2, kPi / 2),
     line({4, -10, 0}, {4, 10, 0}),
     Intersect::OnBothOperands,
     {},
     {{4, -3, 0}, {4, 3, 0}}},
    {"two circles",
     circle({0, 0, 0}, 5),
     circle({8, 0, 0}, 5),
     Intersect::OnBothOperands,
     {},
     {{4, 3, 0}, {4, -3, 0}}},
    {"concentric circles", circle({0, 0, 0}, 5), circle({0, 0, 0}, 3), Intersect::OnBothOperands, {}, {}},
    {"circle seen from below",
     circle({0, 0, 0}, 5, -Vector3d::kZAxis),
     arc({8, 0, 0}, 5, kPi / 2, kPi),
     Intersect::OnBothOperands,
     {},
     {{4, 3, 0}}},
    {"circles in crossing planes",
     circle({0, 0, 0}, 5),
     circle({0, 0, 0}, 5, Vector3d::kYAxis),
     Intersect::OnBothOperands,
     {},
     {{-5, 0, 0}, {5, 0, 0}}},
    {"line piercing an upright circle",
     line({-5, 0, 5}, {5, 0, 5}),
     circle({0, 0, 0}, 5, Vector3d::kXAxis),
     Intersect::OnBothOperands,
     {},
     {{0, 0, 5}}},
    {"line above a circle's plane",
     line({0, 0, 3}, {10, 0, 3}),
     circle({5, 0, 0}, 5),
     Intersect::OnBothOperands,
     {},
     {}},
    {"the same projected, the points on the line",
     line({0, 0, 3}, {10, 0, 3}),
     circle({5, 0, 0}, 5),
     Intersect::OnBothOperands,
     kXY,
     {{0, 0, 3}, {10, 0, 3}}},
    {"a crossing at a vertex is one point",
     line({-5, -5, 0}, {5, 5, 0}),
     polyline(kSquare, true),
     Intersect::OnBothOperands,
     {},
     {{0, 0, 0}}},
    {"line across a closed square",
     polyline(kSquare, true),
     line({5, -5, 0}, {5, 15, 0}),
     Intersect::OnBothOperands,
     {},
     {{5, 0, 0}, {5, 10, 0}}},
    {"an arc segment of a polyline",
     polyline({{{0, 0}, 1}, {{10, 0}, 0}}, false),
     line({5, -10, 0}, {5, 10, 0}),
     Intersect::OnBothOperands,
     {},
     {{5, -5, 0}}},
    {"a clockwise arc segment",
     polyline({{{0, 0}, -1}, {{10, 0}, 0}}, false),
     line({5, -10, 0}, {5, 10, 0}),
     Intersect::OnBothOperands,
     {},
     {{5, 5, 0}}},
    {"an open polyline short of a line",
     polyline(kOpenL, false),
     line({20, -5, 0}, {20, 5, 0}),
     Intersect::OnBothOperands,
     {},
     {}},
    {"an open polyline extended at its ends",
     polyline(kOpenL, false),
     line({20, -5, 0}, {20, 5, 0}),
     Intersect::ExtendThis,
     {},
     {{20, 0, 0}}},
    {"line across a closed 2-D square",
     line({5, -5, 0}, {5, 15, 0}),
     polyline2d(kSquare, true, 0),
     Intersect::OnBothOperands,
     {},
     {{5, 0, 0}, {5, 10, 0}}},
    {"2-D polyline with an arc segment, extended",
     polyline2d({{{0, 0}, 1}, {{10, 0}, 0}}, false, 0),
     line({5, -10, 0}, {5, -8, 0}),
     Intersect::ExtendBoth,
     {},
     {{5, -5, 0}, {5, 5, 0}}},
    {"elevated 2-D polyline projected onto XY",
     polyline2d(kOpenL, false, 3),
     line({5, -5, 0}, {5, 5, 0}),
     Intersect::OnBothOperands,
     kXY,
     {{5, 0, 3}}},
    {"a closed polyline is never extended",
     polyline(kSquare, true),
     line({20, -5, 0}, {20, 5, 0}),
     Intersect::ExtendThis,
     {},
     {}},
};

// The fixture adds nothing; it only makes the test parameterised over IntersectionCase.
class EntityIntersection : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(EntityIntersection, FindsThePointsOnThisEntity) {
    const IntersectionCase& c = GetParam();
    // The factories are called only here, and the unique_ptrs free both entities whatever the
    // assertions do.
    std::unique_ptr<Entity> self(c.self()), other(c.other());
    // A sentinel point, so the test can tell appended results from results that replace the
    // caller's list.
    std::vector<Point3d> points{{99, 99, 99}};
    // No projection becomes a null pointer, which asks for intersection in space.
    const geom::Plane* projection = c.projection ? &*c.projection : nullptr;
    ASSERT_EQ(intersectWith(*self, *other, c.mode, points, projection), Status::Ok);
    // Points are appended to what the caller had.
    ASSERT_EQ(points.front(), (Point3d{99, 99, 99}));
    // With the sentinel gone the count must match exactly, so a duplicate, such as a vertex
    // crossing reported twice, fails.
    points.erase(points.begin());
    ASSERT_EQ(points.size(), c.expected.size());
    // Lexicographic order on x, then y, then z; sorting both lists makes the check independent of
    // the order in which segments are visited.
    auto byCoordinates = [](const Point3d& a, const Point3d& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    };
    std::vector<Point3d> expected = c.expected;
    std::ranges::sort(points, byCoordinates);
    std::ranges::sort(expected, byCoordinates);
    // Each point must be within 1e-9 of its expected partner.
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_THAT(points[i], IsNear(expected[i], {1e-9, 1e-9}));
}

// One test instance for each kCases entry, in table order.
INSTANTIATE_TEST_SUITE_P(Cases, EntityIntersection, ::testing::ValuesIn(kCases));

// Each call that cannot give points returns a status other than Ok, and all of them share one
// output vector.
TEST(EntityIntersectionLimits, WhatCannotBeIntersectedSaysSoAndAddsNothing) {
    Line line({0, 0, 0}, {10, 0, 0});
    Text text({1, 0, 0}, "A");
    Circle upright({5, 0, 0}, 2);
    upright.setNormal(Vector3d::kXAxis);
    std::vector<Point3d> points;
    // A Text is not intersectable in either role, which gives NotApplicable.
    EXPECT_EQ(intersectWith(line, text, Intersect::OnBothOperands, points), Status::NotApplicable);
    EXPECT_EQ(intersectWith(text, line, Intersect::OnBothOperands, points), Status::NotApplicable);
    // Projected onto XY an upright circle would be an ellipse.
    EXPECT_EQ(intersectWith(line, upright, Intersect::OnBothOperands, points, &kXY), Status::NotImplemented);
    // A plane whose normal is the zero vector is rejected as InvalidInput even when a line is
    // intersected with itself.
    const geom::Plane noNormal({0, 0, 0}, Vector3d{});
    EXPECT_EQ(intersectWith(line, line, Intersect::OnBothOperands, points, &noNormal), Status::InvalidInput);
    // Since the vector was shared by every call, its being empty shows that none of them added
    // anything.
    EXPECT_TRUE(points.empty());
}

} // namespace
