#include "cad/PlaceholderGeometry.h"

#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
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

// Points along a spline's curve per knot span: enough that the box of the points is the curve's
// within a small share of a span's size.
constexpr int kSplineSamplesPerSpan = 32;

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

// A polyline boundary path: 72 whether bulges follow, 73 closed, 93 vertices, each a 10 with its
// 42 bulge. Its points in the hatch's object coordinates, arcs as chords.
bool readPolylinePath(KeptItemReader& items, Points& ring) {
    const std::optional<double> bulged = items.number(72);
    const std::optional<double> closed = items.number(73);
    const std::optional<int> count = items.count(93);
    if (!bulged || !closed || !count)
        return false;
    std::vector<std::pair<Point3d, double>> vertices;
    for (int i = 0; i < *count; ++i) {
        const std::optional<Point3d> point = items.point(10);
        if (!point)
            return false;
        vertices.emplace_back(*point, *bulged != 0 ? items.number(42).value_or(0) : 0);
    }
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [from, bulge] = vertices[i];
        ring.push_back(from);
        if (bulge == 0 || (i + 1 == n && *closed == 0))
            continue;
        const geom::Point2d start = from.convert2d(), end = vertices[(i + 1) % n].first.convert2d();
        if (start == end)
            continue;
        const BulgeArc arc = bulgeArc(start, end, bulge);
        addArcPoints(ring, arc.center.to3d(0), {arc.radius, 0, 0}, {0, arc.radius, 0}, arc.fromAngle,
                     arc.turn);
    }
    return true;
}

// An arc edge (10 centre, 40 radius, 50 and 51 start and end angles, 73 counter-clockwise) or an
// elliptical one (10 centre, 11 major axis, 40 minor to major ratio, 50 and 51 start and end
// angles, 73 counter-clockwise). A clockwise edge runs through the angles mirrored in the X axis.
bool readArcEdge(KeptItemReader& items, bool elliptical, Points& ring) {
    const std::optional<Point3d> center = items.point(10);
    const std::optional<Point3d> majorEnd = elliptical ? items.point(11) : Point3d{};
    const std::optional<double> size = items.number(40);
    const std::optional<double> startAngle = items.number(50);
    const std::optional<double> endAngle = items.number(51);
    const std::optional<double> counterClockwise = items.number(73);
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

// A spline edge: 94 degree, 73 rational, 74 periodic, 95 knots, 96 control points, the knots (40),
// the control points (10, each with its 42 weight when rational), then maybe 97 fit points (11)
// and the tangents at the ends (12, 13).
bool readSplineEdge(KeptItemReader& items, Points& ring) {
    const std::optional<int> degree = items.count(94);
    const std::optional<double> rational = items.number(73);
    items.number(74);
    const std::optional<int> knotCount = items.count(95);
    const std::optional<int> controlCount = items.count(96);
    if (!degree || !rational || !knotCount || !controlCount)
        return false;
    std::vector<double> knots, weights;
    Points controlPoints, fitPoints;
    for (int i = 0; i < *knotCount; ++i) {
        const std::optional<double> knot = items.number(40);
        if (!knot)
            return false;
        knots.push_back(*knot);
    }
    for (int i = 0; i < *controlCount; ++i) {
        const std::optional<Point3d> point = items.point(10);
        if (!point)
            return false;
        controlPoints.push_back(*point);
        if (*rational != 0)
            weights.push_back(items.number(42).value_or(1));
    }
    std::optional<geom::EndTangents> tangents;
    if (const std::optional<int> fitCount = items.count(97)) {
        for (int i = 0; i < *fitCount; ++i)
            if (const std::optional<Point3d> point = items.point(11))
                fitPoints.push_back(*point);
        const std::optional<Point3d> start = items.point(12);
        tangents = endTangents(start, items.point(13));
    }
    std::optional<Points> points = splinePoints(*degree, std::move(controlPoints), std::move(knots),
                                                std::move(weights), std::move(fitPoints), tangents);
    if (!points)
        return false;
    ring.insert(ring.end(), points->begin(), points->end());
    return true;
}

// An edge boundary path: 93 edges, each a 72 type (1 line, 2 arc, 3 elliptical arc, 4 spline)
// and its items.
bool readEdgePath(KeptItemReader& items, Points& ring) {
    const std::optional<int> count = items.count(93);
    if (!count)
        return false;
    for (int i = 0; i < *count; ++i) {
        bool read = false;
        switch (static_cast<int>(items.number(72).value_or(0))) {
        case 1: {
            const std::optional<Point3d> start = items.point(10);
            const std::optional<Point3d> end = items.point(11);
            if ((read = start && end)) {
                ring.push_back(*start);
                ring.push_back(*end);
            }
            break;
        }
        case 2:
            read = readArcEdge(items, false, ring);
            break;
        case 3:
            read = readArcEdge(items, true, ring);
            break;
        case 4:
            read = readSplineEdge(items, ring);
            break;
        }
        if (!read)
            return false;
    }
    return true;
}

// HATCH: 10 its elevation point, 210 its normal, 70 whether solid, 91 boundary paths, each a 92
// type (bit 2: a polyline path, else edges) and its items, then 97 and that many source objects.
// The paths are drawn as closed outlines, filled for a solid hatch.
bool drawHatch(const ResBuf* items, WorldGeometry& geometry) {
    KeptItemReader reader(items);
    if (!reader.seek(10))
        return false;
    const double elevation = reader.point(10)->z;
    const Vector3d normal = reader.point(dxf::kNormal).value_or(Point3d{0, 0, 1}).asVector();
    if (normal.isZeroLength() || !reader.seek(70))
        return false;
    // The hatch's 2-D points stand at its elevation in the object coordinates of its normal.
    const geom::Matrix3d toWorld = geom::Matrix3d::planeToWorld(normal);
    const bool solid = reader.number(70).value_or(0) != 0;
    if (!reader.seek(91))
        return false;
    const std::optional<int> paths = reader.count(91);
    std::vector<Points> rings;
    for (int i = 0; paths && i < *paths; ++i) {
        const std::optional<int> type = reader.count(92);
        Points ring;
        if (!type || !((*type & 2) ? readPolylinePath(reader, ring) : readEdgePath(reader, ring)))
            return false;
        const std::optional<int> sources = reader.count(97);
        for (int k = 0; sources && k < *sources; ++k)
            reader.take(dxf::kSoftPointerId);
        if (ring.empty())
            continue;
        for (Point3d& point : ring)
            point = Point3d{point.x, point.y, elevation}.transformedBy(toWorld);
        rings.push_back(std::move(ring));
    }
    for (Points& ring : rings) {
        if (solid) {
            geometry.polygon(ring);
            continue;
        }
        ring.push_back(ring.front());
        geometry.polyline(ring);
    }
    return !rings.empty();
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

// A kind drawn from its items alone (`draw`), or from them and what it looks up (`drawInContext`).
struct KeptKind {
    std::string_view dxfName;
    bool (*draw)(const ResBuf* items, WorldGeometry& geometry);
    bool (*drawInContext)(const ResBuf* items, const KeptKindContext& context,
                          WorldGeometry& geometry) = nullptr;
};

constexpr KeptKind kKeptKinds[] = {
    {"HATCH", drawHatch},
    {"ELLIPSE", drawEllipse},
    {"SPLINE", drawSpline},
    {"TRACE", drawTrace},
    {"3DFACE", drawFace},
    {"XLINE", drawConstructionLine},
    {"RAY", drawRay},
    {"IMAGE", drawImage},
    {"WIPEOUT", drawImage},
    {"MLINE", drawMultiline},
    {"MULTILEADER", drawMultiLeader},
    {"LEADER", nullptr, drawLeader},
};

} // namespace

bool drawKeptKind(std::string_view dxfName, const ResBuf* items, WorldGeometry& geometry,
                  const KeptKindContext& context) {
    for (const KeptKind& kind : kKeptKinds)
        if (kind.dxfName == dxfName)
            return kind.draw ? kind.draw(items, geometry) : kind.drawInContext(items, context, geometry);
    return false;
}

} // namespace cad
