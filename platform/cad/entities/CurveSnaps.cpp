#include "cad/entities/CurveSnaps.h"

#include "geom/Angles.h"
#include "geom/Tolerance.h"

#include <algorithm>

namespace cad {

namespace {

// Angles within this of an arc's ends count as on the arc.
constexpr double kAngleTolerance = 1e-9;

bool isFullCircle(const CurvePiece& piece) {
    return piece.kind == CurvePiece::Kind::Arc && piece.sweep >= geom::kTwoPi - kAngleTolerance;
}

// The direction from an arc's centre towards `point`, seen in the arc's plane; zero when the point
// lies on the arc's axis.
geom::Vector3d radialTowards(const CurvePiece& arc, const geom::Point3d& point) {
    geom::Vector3d radial = point - arc.center;
    radial -= arc.normal * radial.dotProduct(arc.normal);
    return radial.length() > geom::pointTolerance() ? radial.normal() : geom::Vector3d{};
}

// The angle of a direction in the arc's plane from its start, when the arc passes there.
bool onArc(const CurvePiece& arc, const geom::Vector3d& direction, double& angle) {
    angle = arc.startDirection.angleTo(direction, arc.normal);
    if (isFullCircle(arc) || angle <= arc.sweep + kAngleTolerance)
        return true;
    if (angle >= geom::kTwoPi - kAngleTolerance) {
        angle = 0;
        return true;
    }
    return false;
}

// The fraction along a segment of the foot of the perpendicular from `point`; 0 on a segment of
// no length.
double footFraction(const CurvePiece& segment, const geom::Point3d& point) {
    const geom::Vector3d chord = segment.end - segment.start;
    const double squared = chord.lengthSqrd();
    return squared > 0 ? (point - segment.start).dotProduct(chord) / squared : 0;
}

geom::Point3d alongSegment(const CurvePiece& segment, double fraction) {
    return segment.start + (segment.end - segment.start) * fraction;
}

void segmentSnaps(const CurvePiece& segment, OsnapMode mode, const geom::Point3d& pick,
                  const geom::Point3d& last, std::vector<geom::Point3d>& found) {
    switch (mode) {
    case OsnapMode::End:
        found.insert(found.end(), {segment.start, segment.end});
        break;
    case OsnapMode::Middle:
        found.push_back(alongSegment(segment, 0.5));
        break;
    case OsnapMode::Perpendicular: {
        // Only where the foot lies on the segment itself, its ends included.
        const double fraction = footFraction(segment, last);
        const double tolerance = geom::pointTolerance();
        const double slack = tolerance / std::max(segment.start.distanceTo(segment.end), tolerance);
        if (segment.start != segment.end && fraction >= -slack && fraction <= 1 + slack)
            found.push_back(alongSegment(segment, std::clamp(fraction, 0.0, 1.0)));
        break;
    }
    case OsnapMode::Near:
        found.push_back(alongSegment(segment, std::clamp(footFraction(segment, pick), 0.0, 1.0)));
        break;
    default:
        break;
    }
}

void arcSnaps(const CurvePiece& arc, OsnapMode mode, const geom::Point3d& pick, const geom::Point3d& last,
              std::vector<geom::Point3d>& found) {
    double angle = 0;
    switch (mode) {
    case OsnapMode::End:
        if (!isFullCircle(arc))
            found.insert(found.end(), {arc.arcPointAt(0), arc.arcPointAt(arc.sweep)});
        break;
    case OsnapMode::Middle:
        if (!isFullCircle(arc))
            found.push_back(arc.arcPointAt(arc.sweep / 2));
        break;
    case OsnapMode::Center:
        found.push_back(arc.center);
        break;
    case OsnapMode::Perpendicular: {
        // The circle meets every line through its centre square: the near and the far point of the
        // radial line through the last point, where the arc passes.
        const geom::Vector3d radial = radialTowards(arc, last);
        if (radial.isZeroLength())
            break;
        for (const geom::Vector3d& direction : {radial, -radial})
            if (onArc(arc, direction, angle))
                found.push_back(arc.arcPointAt(angle));
        break;
    }
    case OsnapMode::Near: {
        const geom::Vector3d radial = radialTowards(arc, pick);
        if (!radial.isZeroLength() && onArc(arc, radial, angle)) {
            found.push_back(arc.arcPointAt(angle));
            break;
        }
        // Off the arc's angles (or on its axis): the nearer of its ends.
        const geom::Point3d start = arc.arcPointAt(0);
        const geom::Point3d end = arc.arcPointAt(arc.sweep);
        found.push_back(start.distanceTo(pick) <= end.distanceTo(pick) ? start : end);
        break;
    }
    default:
        break;
    }
}

} // namespace

void addPieceSnaps(const CurvePiece& piece, OsnapMode mode, const geom::Point3d& pick,
                   const geom::Point3d& last, int geometryId, std::vector<geom::Point3d>& points,
                   std::vector<int>& geometryIds) {
    const std::size_t before = points.size();
    if (piece.kind == CurvePiece::Kind::Segment)
        segmentSnaps(piece, mode, pick, last, points);
    else
        arcSnaps(piece, mode, pick, last, points);
    geometryIds.insert(geometryIds.end(), points.size() - before, geometryId);
}

void addPolylineSnaps(const PolylineShape& shape, OsnapMode mode, const geom::Point3d& pick,
                      const geom::Point3d& last, std::vector<geom::Point3d>& points,
                      std::vector<int>& geometryIds) {
    const unsigned int segments = shape.segmentCount();
    if (mode == OsnapMode::End) {
        for (unsigned int i = 0; i < shape.vertices.size(); ++i) {
            points.push_back(shape.toWorld(shape.vertices[i].point));
            geometryIds.push_back(static_cast<int>(segments > 0 ? std::min(i, segments - 1) : 0));
        }
        return;
    }
    const std::size_t before = points.size();
    for (unsigned int i = 0; i < segments; ++i)
        if (std::optional<CurvePiece> piece = shape.segmentPiece(i))
            addPieceSnaps(*piece, mode, pick, last, static_cast<int>(i), points, geometryIds);
    // A polyline whose segments have no length lies at its first vertex: that is its nearest point.
    if (mode == OsnapMode::Near && points.size() == before && !shape.vertices.empty()) {
        points.push_back(shape.toWorld(shape.vertices.front().point));
        geometryIds.push_back(0);
    }
}

} // namespace cad
