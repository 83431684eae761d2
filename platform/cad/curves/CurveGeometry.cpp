#include "cad/curves/CurveGeometry.h"

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/PolylineShape.h"
#include "geom/Angles.h"
#include "geom/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

double pieceLength(const CurvePiece& piece) {
    return piece.kind == CurvePiece::Kind::Segment ? piece.start.distanceTo(piece.end)
                                                   : piece.radius * piece.sweep;
}

double tolerance() {
    return geom::Tolerance::global().equalPoint;
}

} // namespace

std::optional<CurveGeometry> CurveGeometry::of(const Entity& entity) {
    std::vector<CurvePiece> pieces;
    if (!curvePiecesOf(entity, false, pieces))
        return std::nullopt;
    CurveGeometry curve;
    const PolylineShape* polyline = polylineShapeOf(entity);
    if (!polyline) {
        Span span;
        span.piece = pieces.front();
        if (const auto* line = rxCast<Line>(&entity)) {
            span.start = line->startPoint();
            span.end = line->endPoint();
        } else if (const auto* arc = rxCast<Arc>(&entity)) {
            span.start = arc->startPoint();
            span.end = arc->endPoint();
            span.startParam = arc->startAngle();
        } else {
            span.start = span.end = span.piece->arcPointAt(0);
        }
        span.length = pieceLength(*span.piece);
        span.paramSpan = span.piece->kind == CurvePiece::Kind::Arc ? span.piece->sweep : span.length;
        curve.addSpan(span);
        return curve;
    }
    // The pieces skip segments of no length; the spans keep them so that segment indices hold.
    const std::vector<PolylineVertex>& vertices = polyline->vertices;
    std::size_t next = 0;
    for (unsigned int i = 0; i < polyline->segmentCount(); ++i) {
        const PolylineVertex& from = vertices[i];
        const geom::Point2d& to = vertices[(i + 1) % vertices.size()].point;
        Span span;
        span.start = polyline->toWorld(from.point);
        span.end = polyline->toWorld(to);
        span.startParam = i;
        span.paramSpan = 1;
        if (!(from.point == to)) {
            span.piece = pieces[next++];
            span.reversed = from.bulge < 0;
            span.length = pieceLength(*span.piece);
        }
        curve.addSpan(span);
    }
    if (curve.m_spans.empty()) {
        // A polyline of one vertex, or none, is a point.
        Span span;
        if (!vertices.empty())
            span.start = polyline->toWorld(vertices.front().point);
        span.end = span.start;
        curve.addSpan(span);
    }
    return curve;
}

void CurveGeometry::addSpan(Span span) {
    if (!m_spans.empty())
        span.startDist = m_spans.back().startDist + m_spans.back().length;
    m_spans.push_back(span);
}

geom::Point3d CurveGeometry::startPoint() const {
    return m_spans.front().start;
}
geom::Point3d CurveGeometry::endPoint() const {
    return m_spans.back().end;
}
double CurveGeometry::length() const {
    return m_spans.back().startDist + m_spans.back().length;
}
double CurveGeometry::startParam() const {
    return m_spans.front().startParam;
}
double CurveGeometry::endParam() const {
    return m_spans.back().startParam + m_spans.back().paramSpan;
}

geom::Point3d CurveGeometry::pointOf(const Place& place) const {
    const Span& span = m_spans[place.span];
    // The ends are the stored points exactly, so that arcs of polylines end on their vertices.
    if (!span.piece || place.fraction <= 0)
        return span.start;
    if (place.fraction >= 1)
        return span.end;
    const CurvePiece& piece = *span.piece;
    if (piece.kind == CurvePiece::Kind::Segment)
        return span.start + (span.end - span.start) * place.fraction;
    return piece.arcPointAt(piece.sweep * (span.reversed ? 1 - place.fraction : place.fraction));
}

double CurveGeometry::closestFraction(const Span& span, const geom::Point3d& point) const {
    if (!span.piece || span.length <= 0)
        return 0;
    const CurvePiece& piece = *span.piece;
    if (piece.kind == CurvePiece::Kind::Segment) {
        const geom::Vector3d chord = span.end - span.start;
        return std::clamp((point - span.start).dotProduct(chord) / chord.lengthSqrd(), 0.0, 1.0);
    }
    geom::Vector3d radial = point - piece.center;
    radial = radial - piece.normal * radial.dotProduct(piece.normal);
    double along = 0;
    if (radial.length() > tolerance()) {
        along = piece.startDirection.angleTo(radial, piece.normal);
        if (along > piece.sweep) {
            // Off the arc's angles: the nearer of its ends.
            const double toStart = point.distanceTo(piece.arcPointAt(0));
            const double toEnd = point.distanceTo(piece.arcPointAt(piece.sweep));
            along = toStart <= toEnd ? 0 : piece.sweep;
        }
    }
    const double fraction = along / piece.sweep;
    return span.reversed ? 1 - fraction : fraction;
}

geom::Point3d CurveGeometry::closestPointTo(const geom::Point3d& point) const {
    geom::Point3d best = startPoint();
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const geom::Point3d candidate = pointOf({i, closestFraction(m_spans[i], point)});
        if (candidate.distanceTo(point) < best.distanceTo(point))
            best = candidate;
    }
    return best;
}

std::optional<CurveGeometry::Place> CurveGeometry::placeOfPoint(const geom::Point3d& point) const {
    // A vertex belongs to the span that starts there; a span of no length or the end of the last
    // span holds it only when no later span does.
    std::optional<Place> found;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        const Place place{i, closestFraction(span, point)};
        if (!pointOf(place).isEqualTo(point))
            continue;
        if (span.start.isEqualTo(point) && span.piece)
            return Place{i, 0};
        if (span.start.isEqualTo(point) || span.end.isEqualTo(point)) {
            if (!found)
                found = span.start.isEqualTo(point) ? Place{i, 0} : Place{i, 1};
            continue;
        }
        return place;
    }
    return found;
}

std::optional<CurveGeometry::Place> CurveGeometry::placeOfDist(double dist) const {
    if (dist < -tolerance() || dist > length() + tolerance())
        return std::nullopt;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        if (dist <= span.startDist + span.length || i + 1 == m_spans.size()) {
            const double fraction = span.length > 0 ? (dist - span.startDist) / span.length : 0;
            return Place{i, std::clamp(fraction, 0.0, 1.0)};
        }
    }
    return std::nullopt;
}

std::optional<double> CurveGeometry::distAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    if (!place)
        return std::nullopt;
    const Span& span = m_spans[place->span];
    return span.startDist + span.length * place->fraction;
}

std::optional<geom::Point3d> CurveGeometry::pointAtDist(double dist) const {
    const auto place = placeOfDist(dist);
    if (!place)
        return std::nullopt;
    return pointOf(*place);
}

std::optional<double> CurveGeometry::paramAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    if (!place)
        return std::nullopt;
    const Span& span = m_spans[place->span];
    return span.startParam + span.paramSpan * place->fraction;
}

std::optional<geom::Point3d> CurveGeometry::pointAtParam(double param) const {
    const double slack = tolerance();
    if (param < startParam() - slack || param > endParam() + slack)
        return std::nullopt;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        if (param <= span.startParam + span.paramSpan || i + 1 == m_spans.size()) {
            const double fraction = span.paramSpan > 0 ? (param - span.startParam) / span.paramSpan : 0;
            return pointOf({i, std::clamp(fraction, 0.0, 1.0)});
        }
    }
    return std::nullopt;
}

std::optional<unsigned int> CurveGeometry::segmentAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    if (!place)
        return std::nullopt;
    return place->span;
}

std::optional<geom::Vector3d> CurveGeometry::firstDerivAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    if (!place || !m_spans[place->span].piece || m_spans[place->span].length <= 0)
        return std::nullopt;
    const Span& span = m_spans[place->span];
    const CurvePiece& piece = *span.piece;
    geom::Vector3d direction = span.end - span.start;
    if (piece.kind == CurvePiece::Kind::Arc) {
        const double along = piece.sweep * (span.reversed ? 1 - place->fraction : place->fraction);
        const geom::Vector3d radial = piece.arcPointAt(along) - piece.center;
        direction = piece.normal.crossProduct(radial);
        if (span.reversed)
            direction = direction * -1;
    }
    // The speed along the curve is its length over its parameter range.
    return direction.normal() * (span.length / span.paramSpan);
}

} // namespace cad
