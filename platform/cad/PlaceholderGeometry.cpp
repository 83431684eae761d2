#include "cad/PlaceholderGeometry.h"

#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
#include "cad/KeptKinds.h"
#include "cad/KeptRecordParts.h"
#include "cad/entities/CurvePieces.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "geom/BSpline.h"
#include "geom/InterpolatedSpline.h"

#include <cmath>
#include <optional>
#include <vector>

namespace cad {

namespace {

using geom::Point3d;
using geom::Vector3d;
using Points = std::vector<Point3d>;

// The points along an elliptical arc center + major cos t + minor sin t, t from start through
// sweep, as chords that stay close to it.
void addArcPoints(Points& points, const Point3d& center, const Vector3d& major, const Vector3d& minor,
                  double start, double sweep) {
    const int count = arcChordCount(sweep);
    for (int i = 0; i <= count; ++i) {
        const double t = start + sweep * i / count;
        points.push_back(center + major * std::cos(t) + minor * std::sin(t));
    }
}

// The end tangents a spline gives (12 and 13), when it gives both.
std::optional<geom::EndTangents> endTangents(const std::optional<Point3d>& start,
                                             const std::optional<Point3d>& end) {
    if (!start || !end)
        return std::nullopt;
    return geom::EndTangents{start->asVector(), end->asVector()};
}

// The points along a spline from its control points, knots and weights, or, without control
// points, along the cubic through its fit points (straight between them when those make no
// curve), with the curve's extreme points so that their box is the curve's. None when neither
// makes a curve.
std::optional<Points> splinePoints(int degree, Points controlPoints, std::vector<double> knots,
                                   std::vector<double> weights, Points fitPoints,
                                   std::optional<geom::EndTangents> tangents) {
    std::optional<geom::BSpline> spline;
    if (controlPoints.empty()) {
        spline = geom::interpolatingCubic(fitPoints, tangents);
        if (!spline)
            return fitPoints.size() >= 2 ? std::optional<Points>(std::move(fitPoints)) : std::nullopt;
    } else {
        spline = geom::BSpline::make(degree, controlPoints, std::move(knots), std::move(weights));
        if (!spline)
            spline = geom::BSpline::clamped(degree, std::move(controlPoints));
    }
    if (!spline)
        return std::nullopt;
    return spline->samplesWithExtremes(kSplineSamplesPerSpan);
}

// A polyline boundary path: 72 whether bulges follow, 73 closed, then its vertices, each a 10 with
// its 42 bulge. Its points in the hatch's object coordinates, arcs as chords.
void addPolylinePath(const KeptItemReader& items, Points& ring) {
    const bool closed = items.firstNumber(73).value_or(0) != 0;
    std::vector<std::pair<Point3d, double>> vertices;
    for (KeptItemReader vertex = items; vertex.seek(10);) {
        const Point3d point = *vertex.point(10);
        vertices.emplace_back(point, vertex.number(42).value_or(0));
    }
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [from, bulge] = vertices[i];
        ring.push_back(from);
        if (bulge == 0 || (i + 1 == n && !closed))
            continue;
        const geom::Point2d start = from.convert2d(), end = vertices[(i + 1) % n].first.convert2d();
        if (start == end)
            continue;
        const BulgeArc arc = bulgeArc(start, end, bulge);
        addArcPoints(ring, arc.center.to3d(0), {arc.radius, 0, 0}, {0, arc.radius, 0}, arc.fromAngle,
                     arc.turn);
    }
}

// An arc edge (10 centre, 40 radius, 50 and 51 start and end angles, 73 counter-clockwise) or an
// elliptical one (10 centre, 11 major axis, 40 minor to major ratio, 50 and 51 start and end
// angles, 73 counter-clockwise). A clockwise edge runs through the angles mirrored in the X axis.
bool addArcEdge(const KeptItemReader& items, bool elliptical, Points& ring) {
    const std::optional<Point3d> center = items.firstPoint(10);
    const std::optional<Point3d> majorEnd = elliptical ? items.firstPoint(11) : Point3d{};
    const std::optional<double> size = items.firstNumber(40);
    const std::optional<double> startAngle = items.firstNumber(50);
    const std::optional<double> endAngle = items.firstNumber(51);
    const std::optional<double> counterClockwise = items.firstNumber(73);
    if (!center || !majorEnd || !size || !startAngle || !endAngle || !counterClockwise)
        return false;
    const double ratio = elliptical ? *size : 1;
    const Vector3d major = elliptical ? majorEnd->asVector() : Vector3d{*size, 0, 0};
    const Vector3d minor = Vector3d{-major.y, major.x, 0} * ratio;
    // An elliptical edge gives angles as seen from the centre: their parameters on the ellipse.
    const auto param = [ratio](double angle) { return std::atan2(std::sin(angle) / ratio, std::cos(angle)); };
    double start = *startAngle, end = *endAngle;
    if (*counterClockwise == 0)
        std::tie(start, end) = std::pair(-end, -start);
    start = param(start);
    end = param(end);
    addArcPoints(ring, *center, major, minor, start, sweepAngle(start, end));
    return true;
}

// A spline edge: 94 degree, 73 rational, the knots (40), the control points (10, each with its 42
// weight when rational), the fit points (11) and the tangents at the ends (12, 13).
bool addSplineEdge(const KeptItemReader& items, Points& ring) {
    const std::optional<double> degree = items.firstNumber(94);
    if (!degree)
        return false;
    const bool rational = items.firstNumber(73).value_or(0) != 0;
    std::optional<Points> points =
        splinePoints(static_cast<int>(*degree), items.allPoints(10), items.allNumbers(40),
                     rational ? items.allNumbers(42) : std::vector<double>{}, items.allPoints(11),
                     endTangents(items.firstPoint(12), items.firstPoint(13)));
    if (!points)
        return false;
    ring.insert(ring.end(), points->begin(), points->end());
    return true;
}

// A line edge: 10 and 11 its ends.
bool addLineEdge(const KeptItemReader& items, Points& ring) {
    const std::optional<Point3d> start = items.firstPoint(10);
    const std::optional<Point3d> end = items.firstPoint(11);
    if (!start || !end)
        return false;
    ring.push_back(*start);
    ring.push_back(*end);
    return true;
}

// The four corners (10 to 13) a trace or 3-D face gives; none when one is missing.
std::optional<Points> fourCorners(const ResBuf* items) {
    const KeptItemReader reader(items);
    Points corners;
    for (short code = 10; code <= 13; ++code) {
        const std::optional<Point3d> corner = reader.firstPoint(code);
        if (!corner)
            return std::nullopt;
        corners.push_back(*corner);
    }
    return corners;
}

} // namespace

// HATCH: its head (10 its elevation point, 210 its normal, 70 whether solid), then its boundary
// paths, each a polyline or the edges that follow it, read part by part as the hatch's table of
// parts cuts its items (KeptRecordParts.h). The paths are drawn as closed outlines, filled for a
// solid hatch.
bool drawHatch(const ResBuf* items, WorldGeometry& geometry) {
    std::optional<Point3d> elevationPoint;
    Vector3d normal = Vector3d::kZAxis;
    bool solid = false;
    std::vector<Points> rings;
    bool readable = true;
    forEachKeptPart(kHatchParts, items, [&](KeptPart part, const ResBuf* first, const ResBuf* end) {
        const KeptItemReader reader(first, end);
        switch (part) {
        case KeptPart::Head:
            elevationPoint = reader.firstPoint(10);
            normal = reader.firstPoint(dxf::kNormal).value_or(Point3d{0, 0, 1}).asVector();
            solid = reader.firstNumber(70).value_or(0) != 0;
            return;
        case KeptPart::PolylinePath:
            addPolylinePath(reader, rings.emplace_back());
            return;
        case KeptPart::EdgePath:
            rings.emplace_back();
            return;
        case KeptPart::LineEdge:
            readable = readable && addLineEdge(reader, rings.back());
            return;
        case KeptPart::ArcEdge:
        case KeptPart::EllipseEdge:
            readable = readable && addArcEdge(reader, part == KeptPart::EllipseEdge, rings.back());
            return;
        case KeptPart::SplineEdge:
            readable = readable && addSplineEdge(reader, rings.back());
            return;
        default:
            return;
        }
    });
    std::erase_if(rings, [](const Points& ring) { return ring.empty(); });
    if (!readable || !elevationPoint || normal.isZeroLength() || rings.empty())
        return false;
    // The hatch's 2-D points stand at its elevation in the object coordinates of its normal.
    const geom::Matrix3d toWorld = geom::Matrix3d::planeToWorld(normal);
    for (Points& ring : rings) {
        for (Point3d& point : ring)
            point = Point3d{point.x, point.y, elevationPoint->z}.transformedBy(toWorld);
        if (solid) {
            geometry.polygon(ring);
            continue;
        }
        ring.push_back(ring.front());
        geometry.polyline(ring);
    }
    return true;
}

// ELLIPSE: 10 its centre, 11 its major axis, 210 its normal, 40 its minor to major ratio, 41 and
// 42 the parameters it runs between, counter-clockwise about the normal.
bool drawEllipse(const ResBuf* items, WorldGeometry& geometry) {
    const KeptItemReader reader(items);
    const std::optional<Point3d> center = reader.firstPoint(10);
    const std::optional<Point3d> majorEnd = reader.firstPoint(11);
    const Vector3d normal = reader.firstPoint(dxf::kNormal).value_or(Point3d{0, 0, 1}).asVector().normal();
    const std::optional<double> ratio = reader.firstNumber(40);
    const double start = reader.firstNumber(41).value_or(0);
    const double end = reader.firstNumber(42).value_or(geom::kTwoPi);
    if (!center || !majorEnd || !ratio || *ratio <= 0 || majorEnd->asVector().isZeroLength() ||
        normal.isZeroLength())
        return false;
    const Vector3d major = majorEnd->asVector();
    const Vector3d minor = normal.crossProduct(major) * *ratio;
    geometry.pushModelTransform(geom::Matrix3d::coordSystem(*center, major, minor, normal));
    geometry.circularArc(Point3d::kOrigin, 1, Vector3d::kZAxis, {std::cos(start), std::sin(start), 0},
                         sweepAngle(start, end));
    geometry.popModelTransform();
    return true;
}

// SPLINE: 71 its degree, 70 its flags (4: rational), the knots (40), the weights (41), the control
// points (10), the fit points (11), the tangents at the ends (12, 13).
bool drawSpline(const ResBuf* items, WorldGeometry& geometry) {
    const KeptItemReader reader(items);
    const std::optional<double> degree = reader.firstNumber(71);
    std::optional<Points> points =
        splinePoints(static_cast<int>(degree.value_or(0)), reader.allPoints(10), reader.allNumbers(40),
                     reader.allNumbers(41), reader.allPoints(11),
                     endTangents(reader.firstPoint(12), reader.firstPoint(13)));
    if (!points)
        return false;
    geometry.polyline(*points);
    return true;
}

// TRACE: its corners 10 to 13 in the object coordinates of its normal (210), filled in the order
// 10, 11, 13, 12 as a solid's.
bool drawTrace(const ResBuf* items, WorldGeometry& geometry) {
    const std::optional<Points> corners = fourCorners(items);
    const Vector3d normal =
        KeptItemReader(items).firstPoint(dxf::kNormal).value_or(Point3d{0, 0, 1}).asVector();
    if (!corners || normal.isZeroLength())
        return false;
    Points outline;
    const geom::Matrix3d toWorld = geom::Matrix3d::planeToWorld(normal);
    for (int i : {0, 1, 3, 2})
        outline.push_back((*corners)[i].transformedBy(toWorld));
    geometry.polygon(outline);
    return true;
}

// 3DFACE: the outline through its world corners 10 to 13 (a triangle repeats its third).
bool drawFace(const ResBuf* items, WorldGeometry& geometry) {
    std::optional<Points> corners = fourCorners(items);
    if (!corners)
        return false;
    corners->push_back(corners->front());
    geometry.polyline(*corners);
    return true;
}

bool drawKeptKind(std::string_view dxfName, const ResBuf* items, WorldGeometry& geometry,
                  const KeptKindContext& context) {
    const KeptKind* kind = keptKind(dxfName);
    if (!kind)
        return false;
    if (kind->draw)
        return kind->draw(items, geometry);
    return kind->drawInContext && kind->drawInContext(items, context, geometry);
}

} // namespace cad
