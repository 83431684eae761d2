// Offset curves of lines, arcs, circles and polylines with straight, bulged and empty segments:
// the side a distance means, how offset segments are joined, and arc segments that vanish.

#include "CurveMakers.h"

#include "cad/curves/OffsetCurves.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "geom/Tolerance.h"
#include "testing/GeomMatchers.h"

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
using geom::pointTolerance;
using geom::Vector3d;

// Used for the bump case: the offset circle of radius 1.5 about (5, 0) meets y = -0.5 at x = 5 ±
// √(2.25 − 0.25), which is 5 ± √2.
const double kRoot2 = std::sqrt(2.0);
// The sweep of the arc below the centre (5, 0) of radius 1.5 between its points at y = -0.5.
const double kBumpBulge = std::tan((kPi - 2 * std::asin(1.0 / 3)) / 4);

// A counter-clockwise slot: straight sides joined by half circles of radius 2.
const std::vector<Vertex> kSlot{{{0, 0}}, {{10, 0}, 1}, {{10, 4}}, {{0, 4}, 1}};
// A counter-clockwise square whose corner at (10, 0) is rounded by a quarter circle of radius 1.
const std::vector<Vertex> kFilleted{{{0, 0}}, {{9, 0}, std::tan(kPi / 8)}, {{10, 1}}, {{10, 10}}, {{0, 10}}};
// The same square with the corner cut by a flat arc (bulge 0.2, radius about 3.68) that meets the
// sides at an angle: offset inwards, its joins cross long before its radius vanishes.
const std::vector<Vertex> kChamfered{{{0, 0}}, {{8, 0}, 0.2}, {{10, 2}}, {{10, 10}}, {{0, 10}}};

// A source curve, a signed offset distance, and the single entity the offset must match.
struct OffsetCase {
    std::string name;
    Make source;
    double distance;
    Make expected;
};

// With the normal +Z, a positive distance moves to the right of the direction of travel. The
// normal -Z turns that to +Y for a line along +X. Arcs that turn toward the offset side lose
// radius. Where a radius reaches zero or below, as with the fillet at -2, or where the
// neighbouring offset segments cross first, as with the chamfer at -3, the arc is dropped and the
// lines meet at a corner. A zero-length segment is dropped. Offsets on opposite sides of a
// reversal are bridged by a straight segment.
const std::vector<OffsetCase> kCases = {
    {"line to the right", line({0, 0, 0}, {10, 0, 0}), 2, line({0, -2, 0}, {10, -2, 0})},
    {"negative distance to the left", line({0, 0, 0}, {0, 10, 0}), -1, line({-1, 0, 0}, {-1, 10, 0})},
    {"line seen from below", line({0, 0, 0}, {10, 0, 0}, -Vector3d::kZAxis), 2,
     line({0, 2, 0}, {10, 2, 0}, -Vector3d::kZAxis)},
    {"arc grows", arc({1, 1, 0}, 5, 0, kPi / 2), 2, arc({1, 1, 0}, 7, 0, kPi / 2)},
    {"arc shrinks", arc({1, 1, 0}, 5, 0, kPi / 2), -4.5, arc({1, 1, 0}, 0.5, 0, kPi / 2)},
    {"circle shrinks", circle({0, 0, 0}, 3), -1, circle({0, 0, 0}, 2)},
    {"corner to the right", polyline({{{0, 0}}, {{10, 0}}, {{10, 10}}}), 1,
     polyline({{{0, -1}}, {{11, -1}}, {{11, 10}}})},
    {"corner to the left", polyline({{{0, 0}}, {{10, 0}}, {{10, 10}}}), -1,
     polyline({{{0, 1}}, {{9, 1}}, {{9, 10}}})},
    {"straight on through a vertex", polyline({{{0, 0}}, {{5, 0}}, {{10, 0}}}), 1,
     polyline({{{0, -1}}, {{5, -1}}, {{10, -1}}})},
    {"bulge 1 grows", polyline({{{0, 0}, 1}, {{2, 0}}}), 1, polyline({{{-1, 0}, 1}, {{3, 0}}})},
    {"negative bulge shrinks", polyline({{{0, 0}, -1}, {{2, 0}}}), 0.5,
     polyline({{{0.5, 0}, -1}, {{1.5, 0}}})},
    {"tangent join of an arc and a line", polyline({{{0, 0}, 1}, {{2, 0}}, {{2, 5}}}), 1,
     polyline({{{-1, 0}, 1}, {{3, 0}}, {{3, 5}}})},
    {"arc meeting lines at corners", polyline({{{0, 0}}, {{4, 0}, 1}, {{6, 0}}, {{10, 0}}}), 0.5,
     polyline({{{0, -0.5}}, {{5 - kRoot2, -0.5}, kBumpBulge}, {{5 + kRoot2, -0.5}}, {{10, -0.5}}})},
    {"closed slot shrinks", polyline(kSlot, true), -1,
     polyline({{{0, 1}}, {{10, 1}, 1}, {{10, 3}}, {{0, 3}, 1}}, true)},
    {"closed slot grows", polyline(kSlot, true), 1,
     polyline({{{0, -1}}, {{10, -1}, 1}, {{10, 5}}, {{0, 5}, 1}}, true)},
    {"fillet shrinks", polyline(kFilleted, true), -0.5,
     polyline({{{0.5, 0.5}}, {{9, 0.5}, std::tan(kPi / 8)}, {{9.5, 1}}, {{9.5, 9.5}}, {{0.5, 9.5}}}, true)},
    {"fillet whose radius vanishes", polyline(kFilleted, true), -2,
     polyline({{{2, 2}}, {{8, 2}}, {{8, 8}}, {{2, 8}}}, true)},
    {"arc whose joins cross", polyline(kChamfered, true), -3,
     polyline({{{3, 3}}, {{7, 3}}, {{7, 7}}, {{3, 7}}}, true)},
    {"empty segment skipped", polyline({{{0, 0}}, {{5, 0}}, {{5, 0}}, {{5, 5}}}), 1,
     polyline({{{0, -1}}, {{6, -1}}, {{6, 5}}})},
    {"turning back is bridged", polyline({{{0, 0}}, {{10, 0}}, {{0, 0}}}), 1,
     polyline({{{0, -1}}, {{10, -1}}, {{10, 1}}, {{0, 1}}})},
    {"2-D polyline", polyline<Polyline2d>({{{0, 0}}, {{10, 0}, 1}, {{10, 4}}}), -1,
     polyline<Polyline2d>({{{0, 1}}, {{10, 1}, 1}, {{10, 3}}})},
};

// Compares the offset and the expected entity as their sequences of pieces: segment ends, or arc
// centre, radius, start direction, sweep and normal. Pieces are compared in order, so direction
// and start point matter as well as shape.
void expectSamePieces(const Entity& actual, const Entity& expected) {
    std::vector<CurvePiece> got, want;
    ASSERT_TRUE(curvePiecesOf(actual, false, got));
    ASSERT_TRUE(curvePiecesOf(expected, false, want));
    // The sizes must match before indexing, so a size mismatch stops here.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(got[i].kind, want[i].kind);
        if (got[i].kind == CurvePiece::Kind::Segment) {
            EXPECT_THAT(got[i].start, IsNear(want[i].start));
            EXPECT_THAT(got[i].end, IsNear(want[i].end));
            continue;
        }
        EXPECT_THAT(got[i].center, IsNear(want[i].center));
        EXPECT_NEAR(got[i].radius, want[i].radius, pointTolerance());
        EXPECT_THAT(got[i].startDirection,
                    IsNear(want[i].startDirection, {pointTolerance(), pointTolerance()}));
        EXPECT_NEAR(got[i].sweep, want[i].sweep, pointTolerance());
        EXPECT_THAT(got[i].normal, IsNear(want[i].normal));
    }
}

// For polylines, also checks the closed flag and each vertex's point and bulge. This catches
// differences that equal pieces would hide, such as extra vertices.
void expectSameVertices(const PolylineShape& actual, const PolylineShape& expected) {
    EXPECT_EQ(actual.isClosed(), expected.isClosed());
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    for (std::size_t i = 0; i < actual.vertices.size(); ++i) {
        const PolylineVertex& got = actual.vertices[i];
        EXPECT_THAT(got.point, IsNear(expected.vertices[i].point)) << "vertex " << i;
        EXPECT_NEAR(got.bulge, expected.vertices[i].bulge, pointTolerance()) << "vertex " << i;
    }
}

// Each source must give exactly one offset entity, of the same class as the expected one. The
// caller owns it, so it is put into a unique_ptr at once.
TEST(OffsetCurves, TableOfCurves) {
    for (const OffsetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Entity> source(c.source()), expected(c.expected());
        std::vector<Entity*> offsets;
        ASSERT_EQ(offsetCurves(*source, c.distance, offsets), Status::Ok);
        ASSERT_EQ(offsets.size(), 1u);
        std::unique_ptr<Entity> offset(offsets.front());
        EXPECT_EQ(offset->isA(), expected->isA());
        expectSamePieces(*offset, *expected);
        if (const PolylineShape* shape = polylineShapeOf(*offset))
            expectSameVertices(*shape, *polylineShapeOf(*expected));
    }
}

// Every arc segment of an offset polyline runs on the circle of the arc it comes from, with the
// radius changed by the distance: its vertices lie exactly on that circle.
TEST(OffsetCurves, ArcSegmentsRunOnTheOffsetCircles) {
    // Only polyline sources are checked. Each bulged offset segment must match a source arc with
    // the same centre. Its radius changes by +distance when the source bulge is positive and by
    // −distance when it is negative. For example, the bump's radius 1 becomes 1.5 at distance 0.5.
    for (const OffsetCase& c : kCases) {
        std::unique_ptr<Entity> source(c.source());
        const PolylineShape* sourceShape = polylineShapeOf(*source);
        if (!sourceShape)
            continue;
        SCOPED_TRACE(c.name);
        std::vector<Entity*> offsets;
        ASSERT_EQ(offsetCurves(*source, c.distance, offsets), Status::Ok);
        std::unique_ptr<Entity> offset(offsets.front());
        const std::vector<PolylineVertex>& vertices = polylineShapeOf(*offset)->vertices;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (vertices[i].bulge == 0)
                continue;
            const Point2d& from = vertices[i].point;
            // The modulo wraps the last vertex of a closed polyline onto the first, giving its
            // closing segment.
            const Point2d& to = vertices[(i + 1) % vertices.size()].point;
            const BulgeArc got = bulgeArc(from, to, vertices[i].bulge);
            bool found = false;
            for (std::size_t k = 0; k < sourceShape->vertices.size(); ++k) {
                const PolylineVertex& s = sourceShape->vertices[k];
                if (s.bulge == 0)
                    continue;
                const BulgeArc original = bulgeArc(
                    s.point, sourceShape->vertices[(k + 1) % sourceShape->vertices.size()].point, s.bulge);
                const double radius = original.radius + (s.bulge > 0 ? c.distance : -c.distance);
                // Source arcs are searched until one matches. The slot has two arcs with different
                // centres, and only one of them can hold a given offset arc.
                if (got.center.isEqualTo(original.center) &&
                    std::abs(got.radius - radius) <= pointTolerance()) {
                    found = true;
                    EXPECT_NEAR(from.distanceTo(original.center), radius, pointTolerance());
                    EXPECT_NEAR(to.distanceTo(original.center), radius, pointTolerance());
                }
            }
            EXPECT_TRUE(found) << "arc at vertex " << i;
        }
    }
}

// At distance −5 each source collapses. The arc of radius 5 shrinks to 0 and the circle of radius
// 3 to −2. The two half circles of radius 2 go negative. A single vertex, a zero-length line, and
// a line along its normal have no extent in the plane. Each gives InvalidInput and no entity,
// while a text entity is NotApplicable.
TEST(OffsetCurves, CurvesThatVanishGiveNothing) {
    const std::vector<std::pair<std::string, Make>> vanishing = {
        {"arc shrunk to its centre", arc({0, 0, 0}, 5, 0, 1)},
        {"circle shrunk past its centre", circle({0, 0, 0}, 3)},
        {"slot whose every segment vanishes", polyline({{{0, 0}, 1}, {{4, 0}, 1}}, true)},
        {"polyline of one vertex", polyline({{{3, 4}}})},
        {"line of no length", line({1, 1, 0}, {1, 1, 0})},
        {"line along its normal", line({0, 0, 0}, {0, 0, 5})},
    };
    for (const auto& [name, make] : vanishing) {
        SCOPED_TRACE(name);
        std::unique_ptr<Entity> source(make());
        std::vector<Entity*> offsets;
        EXPECT_EQ(offsetCurves(*source, -5, offsets), Status::InvalidInput);
        EXPECT_TRUE(offsets.empty());
    }
    Text text({0, 0, 0}, "A");
    std::vector<Entity*> offsets;
    EXPECT_EQ(offsetCurves(text, 1, offsets), Status::NotApplicable);
    EXPECT_TRUE(offsets.empty());
}

// The offset must keep the colour, linetype scale, constant width, elevation and thickness. Its
// first point is (0, −1, 4): one unit to the right of travel along +X, at elevation 4.
TEST(OffsetCurves, KeepsTheSourcesPropertiesPlaneAndWidths) {
    Polyline source;
    source.setColorIndex(3);
    source.setLinetypeScale(2);
    source.setConstantWidth(0.5);
    source.addVertexAt(0, {0, 0});
    source.addVertexAt(1, {10, 0});
    source.setElevation(4);
    source.setThickness(1.5);
    std::vector<Entity*> offsets;
    ASSERT_EQ(offsetCurves(source, 1, offsets), Status::Ok);
    std::unique_ptr<Entity> offset(offsets.front());
    const auto* polyline = rxCast<Polyline>(offset.get());
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->colorIndex(), 3);
    EXPECT_EQ(polyline->linetypeScale(), 2);
    EXPECT_EQ(polyline->constantWidth(), 0.5);
    EXPECT_EQ(polyline->elevation(), 4);
    EXPECT_EQ(polyline->thickness(), 1.5);
    double start = 0, end = 0;
    // The vertex widths come from the source's constant width of 0.5.
    polyline->getWidthsAt(1, start, end);
    EXPECT_EQ(start, 0.5);
    EXPECT_EQ(end, 0.5);
    Point3d first;
    polyline->getPointAt(0, first);
    EXPECT_THAT(first, IsNear({0, -1, 4}));
}

} // namespace
