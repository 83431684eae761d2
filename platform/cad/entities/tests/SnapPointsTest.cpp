// Object snap points of the basic kinds: each case asks an entity for the points of one mode at a
// pick point (and a last point where the mode measures from one) and checks the point a user gets,
// the offered point nearest to the pick, or that the entity offers none.

#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// (0,0) to (10,0), then a counter-clockwise half circle about (10,5) up to (10,10).
PolylineShape hookShape() {
    PolylineShape shape;
    shape.vertices = {{{0, 0}, 0, 0, 0}, {{10, 0}, 0, 0, 1}, {{10, 10}, 0, 0, 0}};
    return shape;
}

Entity* hookPolyline() {
    auto* polyline = new Polyline;
    polyline->setShape(hookShape());
    return polyline;
}

Entity* hookPolyline2d() {
    auto* polyline = new Polyline2d;
    polyline->setShape(hookShape());
    return polyline;
}

// The triangle (0,0) (10,0) (10,10), closed, in the plane z = 3.
Entity* raisedTriangle() {
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {10, 0});
    polyline->addVertexAt(2, {10, 10});
    polyline->setClosed(true);
    polyline->setElevation(3);
    return polyline;
}

// A quarter circle of radius 5 about the origin, from the X axis to the Y axis.
Entity* quarterArc() {
    return new Arc({0, 0, 0}, 5, 0, geom::kPi / 2);
}

// The same angles seen from below (normal -Z): the arc runs from (-5,0) to (0,5).
Entity* quarterArcFromBelow() {
    auto* arc = new Arc({0, 0, 0}, 5, 0, geom::kPi / 2);
    arc->setNormal({0, 0, -1});
    return arc;
}

Entity* text(TextHorzMode mode) {
    auto* made = new Text({1, 2, 0}, "ABC");
    made->setHorizontalMode(mode);
    made->setAlignmentPoint({9, 2, 0});
    return made;
}

Entity* leftText() {
    return text(TextHorzMode::Left);
}

Entity* centredText() {
    return text(TextHorzMode::Center);
}

Entity* fitText() {
    return text(TextHorzMode::Fit);
}

Entity* flatLine() {
    return new Line({0, 0, 0}, {10, 0, 0});
}

Entity* upright() {
    return new Line({0, 0, 0}, {0, 0, 10});
}

Entity* smallCircle() {
    return new Circle({20, 0, 0}, 2);
}

Entity* raisedArc() {
    return new Arc({0, 0, 2}, 5, 0, geom::kPi / 2);
}

Entity* singleVertex() {
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {4, 4});
    return polyline;
}

Entity* point() {
    return new Point({3, 4, 0});
}

Entity* mtext() {
    auto* made = new MText;
    made->setLocation({3, 3, 0});
    made->setContents("A\\PB");
    return made;
}

Entity* insert() {
    return new BlockReference({7, 7, 0}, ObjectId());
}

Entity* attribute() {
    return new AttributeReference({2, 2, 0}, "value", "TAG");
}

Entity* attributeDefinition() {
    return new AttributeDefinition({2, 5, 0}, "value", "TAG", "Value?");
}

struct SnapCase {
    const char* name;
    Entity* (*make)();
    OsnapMode mode;
    Point3d pick;
    Point3d last;
    // The offered point nearest to the pick; none when nothing is offered.
    std::optional<Point3d> expected;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.name;
}

using enum OsnapMode;
constexpr std::nullopt_t kNone = std::nullopt;
const double kDiagonal = 5 * std::sqrt(0.5);

// clang-format off
const SnapCase kCases[] = {
    // A line: ends, middle, the foot of the perpendicular where it lies on the line, nearest.
    {"line end", flatLine, End, {9.8, 0.1, 0}, {}, Point3d{10, 0, 0}},
    {"line middle", flatLine, Middle, {4, 1, 0}, {}, Point3d{5, 0, 0}},
    {"line perpendicular", flatLine, Perpendicular, {3, 1, 0}, {3, 5, 0}, Point3d{3, 0, 0}},
    {"line perpendicular foot beyond its end", flatLine, Perpendicular, {9, 0, 0}, {12, 5, 0}, kNone},
    {"line nearest", flatLine, Near, {7, 2, 0}, {}, Point3d{7, 0, 0}},
    {"line nearest past its end", flatLine, Near, {13, 2, 0}, {}, Point3d{10, 0, 0}},
    {"line in space, nearest", upright, Near, {1, 0, 4}, {}, Point3d{0, 0, 4}},
    {"line has no centre", flatLine, Center, {5, 0, 0}, {}, kNone},

    // A circle: centre, both perpendicular feet, nearest; no ends or middle.
    {"circle centre", smallCircle, Center, {21, 0, 0}, {}, Point3d{20, 0, 0}},
    {"circle near perpendicular", smallCircle, Perpendicular, {20, 1.9, 0}, {20, 10, 0}, Point3d{20, 2, 0}},
    {"circle far perpendicular", smallCircle, Perpendicular, {20, -1.9, 0}, {20, 10, 0}, Point3d{20, -2, 0}},
    {"circle perpendicular from its centre", smallCircle, Perpendicular, {22, 0, 0}, {20, 0, 0}, kNone},
    {"circle nearest", smallCircle, Near, {23, 0, 0}, {}, Point3d{22, 0, 0}},
    {"circle has no end", smallCircle, End, {22, 0, 0}, {}, kNone},
    {"circle has no middle", smallCircle, Middle, {22, 0, 0}, {}, kNone},

    // An arc: its ends, the middle of its sweep, centre; perpendicular feet and nearest points on it.
    {"arc start", quarterArc, End, {4, 1, 0}, {}, Point3d{5, 0, 0}},
    {"arc end", quarterArc, End, {1, 4, 0}, {}, Point3d{0, 5, 0}},
    {"arc middle", quarterArc, Middle, {3, 3, 0}, {}, Point3d{kDiagonal, kDiagonal, 0}},
    {"arc centre", quarterArc, Center, {3, 3, 0}, {}, Point3d{0, 0, 0}},
    {"arc perpendicular, near side", quarterArc, Perpendicular, {3, 3, 0}, {10, 10, 0},
     Point3d{kDiagonal, kDiagonal, 0}},
    {"arc perpendicular, only the far side on the arc", quarterArc, Perpendicular, {-3, -3, 0}, {-10, -10, 0},
     Point3d{kDiagonal, kDiagonal, 0}},
    {"arc perpendicular off its sweep", quarterArc, Perpendicular, {3, 3, 0}, {-10, 1, 0}, kNone},
    {"arc nearest", quarterArc, Near, {0, 8, 0}, {}, Point3d{0, 5, 0}},
    {"arc nearest off its sweep is its nearer end", quarterArc, Near, {-3, -1, 0}, {}, Point3d{0, 5, 0}},
    {"arc seen from below, middle", quarterArcFromBelow, Middle, {-3, 3, 0}, {}, Point3d{-kDiagonal, kDiagonal, 0}},
    {"arc seen from below, start", quarterArcFromBelow, End, {-4, 0, 0}, {}, Point3d{-5, 0, 0}},
    {"raised arc, perpendicular in its own plane", raisedArc, Perpendicular, {5, 0, 2}, {10, 0, 0},
     Point3d{5, 0, 2}},

    // Polylines: vertices as ends; each segment's middle (an arc segment's on the arc), the centre
    // of an arc segment, perpendicular feet and nearest points; all in the polyline's plane.
    {"polyline end", hookPolyline, End, {9.5, 0.5, 0}, {}, Point3d{10, 0, 0}},
    {"polyline straight middle", hookPolyline, Middle, {5, 0.3, 0}, {}, Point3d{5, 0, 0}},
    {"polyline arc middle", hookPolyline, Middle, {14, 5, 0}, {}, Point3d{15, 5, 0}},
    {"polyline arc centre", hookPolyline, Center, {10, 4, 0}, {}, Point3d{10, 5, 0}},
    {"polyline perpendicular onto the arc", hookPolyline, Perpendicular, {15, 5, 0}, {20, 5, 0}, Point3d{15, 5, 0}},
    {"polyline perpendicular onto the straight segment", hookPolyline, Perpendicular, {4, 0, 0}, {4, -6, 0},
     Point3d{4, 0, 0}},
    {"polyline nearest on the arc", hookPolyline, Near, {16, 8, 0}, {},
     Point3d{10 + 30 / std::sqrt(45.0), 5 + 15 / std::sqrt(45.0), 0}},
    {"2-D polyline arc middle", hookPolyline2d, Middle, {14, 5, 0}, {}, Point3d{15, 5, 0}},
    {"2-D polyline end", hookPolyline2d, End, {10, 9, 0}, {}, Point3d{10, 10, 0}},
    {"2-D polyline arc centre", hookPolyline2d, Center, {11, 5, 0}, {}, Point3d{10, 5, 0}},
    {"closed polyline, middle of the closing segment", raisedTriangle, Middle, {5, 5.5, 3}, {}, Point3d{5, 5, 3}},
    {"raised polyline end at its elevation", raisedTriangle, End, {0, 0, 0}, {}, Point3d{0, 0, 3}},
    {"straight polyline has no centre", raisedTriangle, Center, {5, 5, 3}, {}, kNone},
    {"polyline of one vertex, nearest", singleVertex, Near, {5, 5, 0}, {}, Point3d{4, 4, 0}},

    // Points, texts, attributes, block references: their insertion point.
    {"point node", point, Node, {3.2, 4, 0}, {}, Point3d{3, 4, 0}},
    {"point insertion", point, Insertion, {3.2, 4, 0}, {}, Point3d{3, 4, 0}},
    {"point has no end", point, End, {3.2, 4, 0}, {}, kNone},
    {"left text at its position", leftText, Insertion, {2, 2, 0}, {}, Point3d{1, 2, 0}},
    {"centred text at its alignment point", centredText, Insertion, {2, 2, 0}, {}, Point3d{9, 2, 0}},
    {"fit text at its position", fitText, Insertion, {8, 2, 0}, {}, Point3d{1, 2, 0}},
    {"text has no end", leftText, End, {1, 2, 0}, {}, kNone},
    {"multi-line text", mtext, Insertion, {4, 2, 0}, {}, Point3d{3, 3, 0}},
    {"block reference", insert, Insertion, {8, 8, 0}, {}, Point3d{7, 7, 0}},
    {"block reference has no centre", insert, Center, {7, 7, 0}, {}, kNone},
    {"attribute", attribute, Insertion, {3, 2, 0}, {}, Point3d{2, 2, 0}},
    {"attribute definition", attributeDefinition, Insertion, {3, 5, 0}, {}, Point3d{2, 5, 0}},
};
// clang-format on

class SnapPointsTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapPointsTest, TheEntityOffersThePointOfTheMode) {
    const SnapCase& c = GetParam();
    std::unique_ptr<Entity> entity(c.make());
    std::vector<Point3d> points;
    std::vector<int> geometryIds;
    ASSERT_EQ(entity->getOsnapPoints(c.mode, 0, c.pick, c.last, {}, points, geometryIds), Status::Ok);
    EXPECT_EQ(geometryIds.size(), points.size());
    std::optional<Point3d> nearest;
    for (const Point3d& point : points)
        if (!nearest || point.distanceTo(c.pick) < nearest->distanceTo(c.pick))
            nearest = point;
    ASSERT_EQ(nearest.has_value(), c.expected.has_value());
    if (nearest) {
        EXPECT_THAT(*nearest, IsNear(*c.expected, {1e-9, 1e-9}));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SnapPointsTest, ::testing::ValuesIn(kCases));

// Snap points are appended: what the caller's lists hold already stays.
TEST(SnapPoints, AreAppendedAfterWhatTheListsHold) {
    Line line({0, 0, 0}, {10, 0, 0});
    std::vector<Point3d> points{{1, 1, 1}};
    std::vector<int> geometryIds{7};
    ASSERT_EQ(line.getOsnapPoints(OsnapMode::End, 0, {}, {}, {}, points, geometryIds), Status::Ok);
    EXPECT_EQ(points, (std::vector<Point3d>{{1, 1, 1}, {0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(geometryIds, (std::vector<int>{7, 0, 0}));
}

} // namespace
