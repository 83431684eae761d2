#include "hostapp/editor/PlanOutline.h"

#include "cad/Entity.h"
#include "cad/entities/CurvePieces.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

namespace {

using geom::Point2d;
using geom::Vector2d;
using geom::Vector3d;

// +1 for a normal along +Z, -1 along -Z (arcs then turn the other way seen from above), 0 for a
// plane that is not parallel to XY.
int planSide(const Vector3d& normal) {
    if (!normal.isParallelTo(Vector3d::kZAxis))
        return 0;
    return normal.z > 0 ? 1 : -1;
}

// An arc piece as two plan pieces, so that no piece turns more than half a circle.
void addArcPieces(std::vector<PlanPiece>& pieces, const CurvePiece& arc, int side) {
    const double bulge = std::tan(arc.sweep / 8) * side;
    const Point2d a = arc.arcPointAt(0).convert2d();
    const Point2d m = arc.arcPointAt(arc.sweep / 2).convert2d();
    const Point2d b = arc.arcPointAt(arc.sweep).convert2d();
    pieces.push_back({a, m, bulge});
    pieces.push_back({m, b, bulge});
}

// The entity's curve pieces seen in plan, and the box around them; false for an entity without
// curves and for one with an arc not seen flat from above.
bool traceCurves(const Entity& entity, std::vector<PlanPiece>& pieces, geom::Extents3d& box) {
    std::vector<CurvePiece> curves;
    if (!entity.getCurvePieces(false, curves) || curves.empty())
        return false;
    for (const CurvePiece& curve : curves) {
        if (curve.kind == CurvePiece::Kind::Segment) {
            pieces.push_back({curve.start.convert2d(), curve.end.convert2d(), 0});
            box.addPoint(curve.start).addPoint(curve.end);
            continue;
        }
        const int side = planSide(curve.normal);
        if (side == 0)
            return false;
        addArcPieces(pieces, curve, side);
        const double start = planeAngle(curve.normal, curve.startDirection);
        addArcExtents(box, curve.center, curve.radius, curve.normal, start, start + curve.sweep);
    }
    return true;
}

// Whether the plan box from min to max reaches beyond the box by more than the rounding of its
// size.
bool reachesBeyond(const Point2d& min, const Point2d& max, const geom::Extents3d& box) {
    const double slack = 1e-9 * (1 + (max - min).length());
    return min.x < box.minPoint.x - slack || min.y < box.minPoint.y - slack ||
           max.x > box.maxPoint.x + slack || max.y > box.maxPoint.y + slack;
}

// A closed ring through the points, as pieces.
void addRing(std::vector<PlanPiece>& pieces, const PlanPolygon& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i)
        pieces.push_back({ring[i], ring[(i + 1) % ring.size()], 0});
}

// A recorded arc seen in plan: a circular arc as pieces of at most half a circle with their
// bulges, an elliptical one (unequal scales, or a plane tilted against XY) as chords that stay
// within a ten-thousandth of its larger radius.
void addArc(std::vector<PlanPiece>& pieces, const shared::RecordedArc& arc) {
    const Point2d center = arc.center.convert2d();
    const Vector2d major{arc.majorAxis.x, arc.majorAxis.y};
    const Vector2d minor{arc.minorAxis.x, arc.minorAxis.y};
    const auto pointAt = [&](double t) { return center + major * std::cos(t) + minor * std::sin(t); };
    const double radius = std::max(major.length(), minor.length());
    const double turn = major.crossProduct(minor);
    const bool circular = std::abs(major.length() - minor.length()) <= 1e-9 * radius &&
                          std::abs(major.dotProduct(minor)) <= 1e-9 * radius * radius && turn != 0;
    if (circular) {
        const int count = std::max(1, static_cast<int>(std::ceil(std::abs(arc.sweep) / geom::kPi)));
        const double step = arc.sweep / count;
        const double bulge = std::tan(step / 4) * (turn > 0 ? 1 : -1);
        for (int i = 0; i < count; ++i)
            pieces.push_back({pointAt(arc.start + step * i), pointAt(arc.start + step * (i + 1)), bulge});
        return;
    }
    const int count = arcChordCount(arc.sweep);
    const double step = arc.sweep / count;
    for (int i = 0; i < count; ++i)
        pieces.push_back({pointAt(arc.start + step * i), pointAt(arc.start + step * (i + 1)), 0});
}

// What the entity draws, seen in plan; with `filledOnly` only the areas it fills (a curve's,
// whose lines its curve pieces give).
void traceDrawing(const Entity& entity, std::vector<PlanPiece>& pieces, std::vector<PlanPolygon>& areas,
                  bool filledOnly) {
    GraphicsRecorder recorder;
    recorder.setMeasuring(true);
    recorder.geometry().draw(entity);
    for (const shared::GraphicPrimitive& primitive : recorder.graphics()) {
        if (filledOnly && primitive.kind != shared::PrimitiveKind::Polygon)
            continue;
        PlanPolygon points;
        switch (primitive.kind) {
        case shared::PrimitiveKind::Polyline:
            for (const geom::Point3d& point : primitive.points)
                points.push_back(point.convert2d());
            if (points.size() == 1)
                pieces.push_back({points[0], points[0], 0});
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                pieces.push_back({points[i], points[i + 1], 0});
            break;
        case shared::PrimitiveKind::Polygon:
            for (const geom::Point3d& point : primitive.points)
                points.push_back(point.convert2d());
            addRing(pieces, points);
            areas.push_back(std::move(points));
            break;
        case shared::PrimitiveKind::Arc:
            addArc(pieces, primitive.arc);
            break;
        case shared::PrimitiveKind::Text:
            for (const geom::Point3d& corner : textCorners(primitive.text))
                points.push_back(corner.convert2d());
            addRing(pieces, points);
            areas.push_back(std::move(points));
            break;
        case shared::PrimitiveKind::Ray:
        case shared::PrimitiveKind::InfiniteLine:
            pieces.push_back(
                {primitive.points[0].convert2d(), primitive.points[1].convert2d(), 0,
                 primitive.kind == shared::PrimitiveKind::Ray ? PieceReach::PastEnd : PieceReach::BothWays});
            break;
        }
    }
}

} // namespace

PlanOutline::PlanOutline(const Entity& entity, const Point2d& min, const Point2d& max)
    : m_entity(&entity), m_min(min), m_max(max) {}

const std::vector<PlanPiece>& PlanOutline::pieces() const {
    trace();
    return m_pieces;
}

const std::vector<PlanPolygon>& PlanOutline::areas() const {
    trace();
    return m_areas;
}

void PlanOutline::trace() const {
    if (m_traced)
        return;
    m_traced = true;
    geom::Extents3d curves;
    if (traceCurves(*m_entity, m_pieces, curves)) {
        // A curve whose extents reach beyond its curves draws more than them (a wide polyline's
        // band): the areas it fills count too. Others are not drawn.
        if (reachesBeyond(m_min, m_max, curves))
            traceDrawing(*m_entity, m_pieces, m_areas, true);
        return;
    }
    m_pieces.clear();
    traceDrawing(*m_entity, m_pieces, m_areas, false);
    if (!m_pieces.empty())
        return;
    const PlanPolygon box{m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}};
    addRing(m_pieces, box);
    m_areas = {box};
}

std::optional<PlanOutline> planOutlineOf(const Entity& entity) {
    geom::Extents3d extents;
    if (entity.getGeomExtents(extents) != Status::Ok || !extents.isValid())
        return std::nullopt;
    return PlanOutline(entity, extents.minPoint.convert2d(), extents.maxPoint.convert2d());
}

double distanceToOutline(const PlanOutline& outline, const Point2d& point) {
    for (const PlanPolygon& area : outline.areas())
        if (polygonContains(area, point))
            return 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const PlanPiece& piece : outline.pieces())
        nearest = std::min(nearest, distanceToPiece(piece, point));
    return nearest;
}

} // namespace cad
