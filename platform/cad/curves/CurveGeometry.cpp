/*
 * Describes any curve as a list of spans, each a segment or arc piece or a placeholder of no
 * length at a vertex, with each span's start distance summed up by addSpan. The three builders
 * fill the spans and, for closed shapes, an area; keepAPoint adds a span when none was made, so
 * the end, length and parameter accessors always have a first and last span. Each query first
 * turns a point, distance or parameter into a Place (a span index and a fraction from 0 to 1),
 * then maps that Place to a point, distance or parameter through the same span fields.
 */
#include "cad/curves/CurveGeometry.h"

#include "cad/entities/Curve.h"
#include "geom/Angles.h"
#include "geom/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// A segment's length is its chord; an arc's is radius times sweep, e.g. radius 2 over a sweep of
// pi gives 2pi.
double pieceLength(const CurvePiece& piece) {
    return piece.kind == CurvePiece::Kind::Segment ? piece.start.distanceTo(piece.end)
                                                   : piece.radius * piece.sweep;
}

// The point nearest to `point` on the whole line through a segment or the whole circle of an arc.
geom::Point3d closestOnWhole(const CurvePiece& piece, const geom::Point3d& point) {
    if (piece.kind == CurvePiece::Kind::Segment) {
        const geom::Vector3d chord = piece.end - piece.start;
        // A chord of no length would divide by zero in the projection, so the start stands in.
        if (chord.isZeroLength())
            return piece.start;
        // The projection factor (point - start)·chord / |chord|² is not clamped, e.g. start (0,0),
        // end (10,0) and point (15,3) give 1.5 and the point (15,0).
        return piece.start + chord * ((point - piece.start).dotProduct(chord) / chord.lengthSqrd());
    }
    geom::Vector3d radial = point - piece.center;
    // Removes the component along the normal so that the radial direction lies in the arc's plane.
    radial = radial - piece.normal * radial.dotProduct(piece.normal);
    // A point on the axis is equally near every point of the circle, so the arc's start is
    // returned.
    if (radial.length() <= geom::pointTolerance())
        return piece.arcPointAt(0);
    return piece.center + radial.normal() * piece.radius;
}

} // namespace

std::optional<CurveGeometry> CurveGeometry::of(const Entity& entity) {
    if (const auto* curve = rxCast<Curve>(&entity))
        return curve->geometry();
    return std::nullopt;
}

CurveGeometry CurveGeometry::ofPiece(const CurvePiece& piece, const geom::Point3d& start,
                                     const geom::Point3d& end, double startParam) {
    CurveGeometry curve;
    Span span;
    span.piece = piece;
    span.start = start;
    span.end = end;
    span.startParam = startParam;
    span.length = pieceLength(piece);
    // An arc's parameter advances by its angle and a segment's by its length, e.g. a quarter arc
    // of radius 10 has length 5pi but a parameter span of pi/2.
    span.paramSpan = piece.kind == CurvePiece::Kind::Arc ? piece.sweep : span.length;
    curve.addSpan(span);
    // A sweep of a full turn or more is a circle: closed, with the disc area pi r².
    if (piece.kind == CurvePiece::Kind::Arc && piece.sweep >= geom::kTwoPi) {
        curve.m_closed = true;
        curve.m_area = geom::kPi * piece.radius * piece.radius;
    }
    return curve;
}

CurveGeometry CurveGeometry::ofPolyline(const PolylineShape& polyline) {
    std::vector<CurvePiece> pieces;
    polyline.pieces(pieces);
    CurveGeometry curve;
    curve.m_closed = polyline.isClosed();
    // The pieces skip segments of no length; the spans keep them so that segment indices hold.
    const std::vector<PolylineVertex>& vertices = polyline.vertices;
    // `next` advances only on segments with length, so the pieces must come in segment order, one
    // for each such segment.
    std::size_t next = 0;
    double area = 0;
    for (unsigned int i = 0; i < polyline.segmentCount(); ++i) {
        const PolylineVertex& from = vertices[i];
        // The modulo wraps the closing segment of a closed polyline back to vertex 0.
        const geom::Point2d& to = vertices[(i + 1) % vertices.size()].point;
        Span span;
        span.start = polyline.toWorld(from.point);
        span.end = polyline.toWorld(to);
        // Each segment covers one parameter unit from its vertex index, so fraction 0.5 of segment
        // 2 is parameter 2.5.
        span.startParam = i;
        span.paramSpan = 1;
        if (!(from.point == to)) {
            span.piece = pieces[next++];
            // A negative bulge is a clockwise arc whose piece runs the other way, so pointOf,
            // closestFraction and firstDerivAtPoint flip the fraction or direction.
            span.reversed = from.bulge < 0;
            span.length = pieceLength(*span.piece);
        }
        curve.addSpan(span);
        // The chord's share of the polygon, and the circular segment a bulge adds on the right of
        // its chord (outside a counter-clockwise outline) or takes away.
        area += (from.point.x * to.y - to.x * from.point.y) / 2;
        // The circular segment between an arc and its chord has area r²(θ - sin θ)/2, e.g. a
        // semicircle of radius 1 gives (pi - 0)/2 = pi/2; its sign follows the bulge.
        if (span.piece && span.piece->kind == CurvePiece::Kind::Arc) {
            const double r = span.piece->radius;
            const double angle = span.piece->sweep;
            area += (from.bulge > 0 ? 1 : -1) * r * r * (angle - std::sin(angle)) / 2;
        }
    }
    // Only a closed outline keeps an area; the absolute value makes it the same for either
    // winding.
    if (curve.m_closed)
        curve.m_area = std::abs(area);
    // An empty or one-vertex polyline still gets a placeholder span, at its first vertex or at the
    // origin.
    curve.keepAPoint(vertices.empty() ? geom::Point3d::kOrigin : polyline.toWorld(vertices.front().point));
    return curve;
}

CurveGeometry CurveGeometry::ofPoints(const std::vector<geom::Point3d>& points, bool closed) {
    CurveGeometry curve;
    curve.m_closed = closed;
    const std::size_t count = points.size();
    // An open list of n points has n - 1 segments and a closed one n; the test for zero keeps the
    // unsigned 0 - 1 from wrapping round.
    const std::size_t segments = closed || count == 0 ? count : count - 1;
    // Twice the vector area of the outline: its length is twice the area of a plane outline.
    geom::Vector3d doubleArea;
    for (std::size_t i = 0; i < segments; ++i) {
        Span span;
        span.start = points[i];
        span.end = points[(i + 1) % count];
        span.startParam = static_cast<double>(i);
        span.paramSpan = 1;
        // Coincident points give a span with no piece and length 0, as in polylines.
        if (!(span.start == span.end)) {
            span.piece = CurvePiece::segment(span.start, span.end);
            span.length = span.start.distanceTo(span.end);
        }
        curve.addSpan(span);
        // Sums the cross products of consecutive position vectors, e.g. the closed unit square
        // (0,0),(1,0),(1,1),(0,1) sums to z = 0 + 1 + 1 + 0 = 2, an area of 1.
        doubleArea += span.start.asVector().crossProduct(span.end.asVector());
    }
    // The vector's length gives the area whatever the plane's orientation or the winding.
    if (closed)
        curve.m_area = doubleArea.length() / 2;
    curve.keepAPoint(points.empty() ? geom::Point3d::kOrigin : points.front());
    return curve;
}

void CurveGeometry::keepAPoint(const geom::Point3d& at) {
    // Acts only when no span was added, so it must run after a builder's loop.
    if (m_spans.empty()) {
        Span span;
        span.start = span.end = at;
        addSpan(span);
    }
}

void CurveGeometry::addSpan(Span span) {
    // A span starts where the previous one ends, e.g. spans of lengths 3 and 4 start at 0 and 3,
    // and a third one at 7.
    if (!m_spans.empty())
        span.startDist = m_spans.back().startDist + m_spans.back().length;
    m_spans.push_back(span);
}

// These accessors read the first or last span directly and rely on every builder leaving at least
// one.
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
    // A straight span interpolates linearly between its stored ends.
    if (piece.kind == CurvePiece::Kind::Segment)
        return span.start + (span.end - span.start) * place.fraction;
    // Turns the fraction into an angle along the piece; a reversed span counts from the piece's
    // far end, so fraction 0.25 of a reversed arc of sweep pi is at angle 0.75pi.
    return piece.arcPointAt(piece.sweep * (span.reversed ? 1 - place.fraction : place.fraction));
}

double CurveGeometry::closestFraction(const Span& span, const geom::Point3d& point) const {
    // A placeholder span or one of no length has only one place, fraction 0.
    if (!span.piece || span.length <= 0)
        return 0;
    const CurvePiece& piece = *span.piece;
    if (piece.kind == CurvePiece::Kind::Segment) {
        const geom::Vector3d chord = span.end - span.start;
        // Projects onto the chord and clamps to the segment, e.g. chord (0,0)-(10,0) with point
        // (12,1) gives 1.
        return std::clamp((point - span.start).dotProduct(chord) / chord.lengthSqrd(), 0.0, 1.0);
    }
    geom::Vector3d radial = point - piece.center;
    radial = radial - piece.normal * radial.dotProduct(piece.normal);
    double along = 0;
    // On the arc's axis every angle is equally near, so `along` stays 0.
    if (radial.length() > geom::pointTolerance()) {
        // Measures the angle from the arc's start direction about its normal; angles past the
        // sweep lie in the gap outside the arc.
        along = piece.startDirection.angleTo(radial, piece.normal);
        if (along > piece.sweep) {
            // Off the arc's angles: the nearer of its ends.
            const double toStart = point.distanceTo(piece.arcPointAt(0));
            const double toEnd = point.distanceTo(piece.arcPointAt(piece.sweep));
            along = toStart <= toEnd ? 0 : piece.sweep;
        }
    }
    // For a reversed span the fraction is counted from the span's start, which is the piece's end.
    const double fraction = along / piece.sweep;
    return span.reversed ? 1 - fraction : fraction;
}

geom::Point3d CurveGeometry::closestPointTo(const geom::Point3d& point, bool extend) const {
    // Starts from the start point and keeps the first of equally near candidates, since a
    // candidate replaces it only when strictly nearer.
    geom::Point3d best = startPoint();
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        // Only an open curve's first and last spans with a piece are extended; on a curve of one
        // span that span is both, and an extended arc stands for its whole circle.
        const bool extended = extend && !m_closed && span.piece && (i == 0 || i + 1 == m_spans.size());
        const geom::Point3d candidate =
            extended ? closestOnWhole(*span.piece, point) : pointOf({i, closestFraction(span, point)});
        if (candidate.distanceTo(point) < best.distanceTo(point))
            best = candidate;
    }
    return best;
}

std::optional<double> CurveGeometry::area() const {
    return m_area;
}

std::optional<CurveGeometry::Place> CurveGeometry::placeOfPoint(const geom::Point3d& point) const {
    // A vertex belongs to the span that starts there; a span of no length or the end of the last
    // span holds it only when no later span does.
    std::optional<Place> found;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        // Takes the nearest place on this span and accepts the span only when that place lies on
        // the point within tolerance.
        const Place place{i, closestFraction(span, point)};
        if (!pointOf(place).isEqualTo(point))
            continue;
        // A point at the start of a span with a piece returns at once, so at a vertex the
        // following segment wins.
        if (span.start.isEqualTo(point) && span.piece)
            return Place{i, 0};
        // A match only at a span's end, or on a placeholder, is remembered from the first such
        // span and returned if no later span takes the point, e.g. the last vertex of an open
        // polyline gets fraction 1 of the last span.
        if (span.start.isEqualTo(point) || span.end.isEqualTo(point)) {
            if (!found)
                found = span.start.isEqualTo(point) ? Place{i, 0} : Place{i, 1};
            continue;
        }
        // A point inside a span returns at once.
        return place;
    }
    return found;
}

std::optional<CurveGeometry::Place> CurveGeometry::placeOfDist(double dist) const {
    // Distances up to the point tolerance beyond either end are accepted and then clamped to
    // fraction 0 or 1.
    if (dist < -geom::pointTolerance() || dist > length() + geom::pointTolerance())
        return std::nullopt;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        // The first span whose end reaches `dist` takes it, so a distance at a vertex lands at
        // fraction 1 of the earlier span; the last span catches rounding past the end.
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
    // Distance is startDist + length × fraction, e.g. fraction 0.5 of a span starting at 3 with
    // length 4 gives 5.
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
    // Parameter is startParam + paramSpan × fraction, e.g. fraction 0.25 of polyline segment 2
    // gives 2.25.
    return span.startParam + span.paramSpan * place->fraction;
}

std::optional<CurveGeometry::Place> CurveGeometry::placeOfParam(double param) const {
    const double slack = geom::pointTolerance();
    if (param < startParam() - slack || param > endParam() + slack)
        return std::nullopt;
    for (unsigned int i = 0; i < m_spans.size(); ++i) {
        const Span& span = m_spans[i];
        // Same choice as for distances: a parameter at a vertex falls at the end of the earlier
        // span.
        if (param <= span.startParam + span.paramSpan || i + 1 == m_spans.size()) {
            const double fraction = span.paramSpan > 0 ? (param - span.startParam) / span.paramSpan : 0;
            return Place{i, std::clamp(fraction, 0.0, 1.0)};
        }
    }
    return std::nullopt;
}

std::optional<geom::Point3d> CurveGeometry::pointAtParam(double param) const {
    const auto place = placeOfParam(param);
    if (!place)
        return std::nullopt;
    return pointOf(*place);
}

std::optional<double> CurveGeometry::distAtParam(double param) const {
    const auto place = placeOfParam(param);
    if (!place)
        return std::nullopt;
    const Span& span = m_spans[place->span];
    return span.startDist + span.length * place->fraction;
}

std::optional<unsigned int> CurveGeometry::segmentAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    if (!place)
        return std::nullopt;
    // The span index is the polyline segment index because segments of no length keep their spans.
    return place->span;
}

std::optional<geom::Vector3d> CurveGeometry::firstDerivAtPoint(const geom::Point3d& point) const {
    const auto place = placeOfPoint(point);
    // Placeholder spans and spans of no length have no direction, so they give nothing.
    if (!place || !m_spans[place->span].piece || m_spans[place->span].length <= 0)
        return std::nullopt;
    const Span& span = m_spans[place->span];
    const CurvePiece& piece = *span.piece;
    // A straight span's direction is its chord.
    geom::Vector3d direction = span.end - span.start;
    if (piece.kind == CurvePiece::Kind::Arc) {
        const double along = piece.sweep * (span.reversed ? 1 - place->fraction : place->fraction);
        const geom::Vector3d radial = piece.arcPointAt(along) - piece.center;
        // normal × radial is the counter-clockwise tangent; a reversed span travels clockwise, so
        // it is flipped.
        direction = piece.normal.crossProduct(radial);
        if (span.reversed)
            direction = direction * -1;
    }
    // The speed along the curve is its length over its parameter range.
    return direction.normal() * (span.length / span.paramSpan);
}

} // namespace cad
