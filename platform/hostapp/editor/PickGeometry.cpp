#include "hostapp/editor/PickGeometry.h"

#include "geom/Angles.h"
#include "geom/LineClip.h"
#include "geom/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace cad {

namespace {

using geom::Point2d;
using geom::Vector2d;

// The distance from p to the line through a and b, between the shares `low` and `high` of the way
// from a to b.
double distanceToLine(const Point2d& p, const Point2d& a, const Point2d& b, double low, double high) {
    const Vector2d d = b - a;
    const double lengthSqrd = d.lengthSqrd();
    if (lengthSqrd == 0)
        return p.distanceTo(a);
    const double t = std::clamp((p - a).dotProduct(d) / lengthSqrd, low, high);
    return p.distanceTo(a + d * t);
}

double distanceToSegment(const Point2d& p, const Point2d& a, const Point2d& b) {
    return distanceToLine(p, a, b, 0, 1);
}

// The shares of the way from a piece's start to its end that it runs over.
std::pair<double, double> piecePart(const PlanPiece& piece) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    switch (piece.reach) {
    case PieceReach::PastEnd:
        return {0, kEndless};
    case PieceReach::BothWays:
        return {-kEndless, kEndless};
    case PieceReach::Bounded:
        break;
    }
    return {0, 1};
}

// The part of a straight piece without end that lies near the segment from a to b: its stretch over
// the segment's box widened by the tolerance, so that meeting it is meeting the piece. A piece that
// passes the box by (or has no length) is left as its start alone.
PlanPiece partNearSegment(const PlanPiece& piece, const Point2d& a, const Point2d& b) {
    const double tol = 2 * geom::pointTolerance();
    const Vector2d d = piece.end - piece.start;
    const auto [low, high] = piecePart(piece);
    const geom::Vector2d widen{tol, tol};
    const std::optional<std::pair<double, double>> near = geom::clipLineToBox(
        piece.start, d, low, high, Point2d{std::min(a.x, b.x), std::min(a.y, b.y)} - widen,
        Point2d{std::max(a.x, b.x), std::max(a.y, b.y)} + widen);
    if (!near)
        return {piece.start, piece.start};
    return {piece.start + d * near->first, piece.start + d * near->second};
}

// True when each segment has its ends on opposite sides of the other.
bool segmentsCross(const Point2d& p1, const Point2d& p2, const Point2d& q1, const Point2d& q2) {
    const double d1 = (q2 - q1).crossProduct(p1 - q1);
    const double d2 = (q2 - q1).crossProduct(p2 - q1);
    const double d3 = (p2 - p1).crossProduct(q1 - p1);
    const double d4 = (p2 - p1).crossProduct(q2 - p1);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool segmentsMeet(const Point2d& p1, const Point2d& p2, const Point2d& q1, const Point2d& q2) {
    if (segmentsCross(p1, p2, q1, q2))
        return true;
    // Touching and overlapping: an end of one lies on the other.
    const double tol = geom::pointTolerance();
    return distanceToSegment(p1, q1, q2) <= tol || distanceToSegment(p2, q1, q2) <= tol ||
           distanceToSegment(q1, p1, p2) <= tol || distanceToSegment(q2, p1, p2) <= tol;
}

// The circle a bulged piece runs along.
struct PieceArc {
    Point2d center;
    double radius;
    double sweep; // signed: positive counter-clockwise
};

PieceArc arcOf(const PlanPiece& piece) {
    const Vector2d chord = piece.end - piece.start;
    const double length = chord.length();
    const Point2d middle = piece.start + chord / 2;
    const Vector2d left = chord.perpVector() / length;
    const double b = piece.bulge;
    return {middle + left * (length * (1 - b * b) / (4 * b)), length * (1 + b * b) / (4 * std::abs(b)),
            4 * std::atan(b)};
}

// True when the direction from the centre towards the point lies within the arc's sweep.
bool withinSweep(const PieceArc& arc, const PlanPiece& piece, const Point2d& point) {
    const double startAngle = (piece.start - arc.center).angle();
    const double angle = (point - arc.center).angle();
    const double turned =
        arc.sweep > 0 ? geom::normalizeAngle(angle - startAngle) : geom::normalizeAngle(startAngle - angle);
    return turned <= std::abs(arc.sweep) || point.isEqualTo(piece.start) || point.isEqualTo(piece.end);
}

bool isArc(const PlanPiece& piece) {
    return piece.bulge != 0 && !piece.start.isEqualTo(piece.end);
}

bool arcMeetsSegment(const PlanPiece& piece, const Point2d& a, const Point2d& b) {
    const PieceArc arc = arcOf(piece);
    const double tol = geom::pointTolerance();
    const Vector2d d = b - a;
    const double length = d.length();
    if (length <= tol)
        return std::abs(a.distanceTo(arc.center) - arc.radius) <= tol && withinSweep(arc, piece, a);
    const Vector2d along = d / length;
    const double footAt = (arc.center - a).dotProduct(along);
    const double offset = arc.center.distanceTo(a + along * footAt);
    if (offset > arc.radius + tol)
        return false;
    const double half = std::sqrt(std::max(0.0, arc.radius * arc.radius - offset * offset));
    for (double at : {footAt - half, footAt + half})
        if (at >= -tol && at <= length + tol && withinSweep(arc, piece, a + along * at))
            return true;
    return false;
}

// Where the point lies along the arc, as a share of its sweep.
double shareAlongArc(const PieceArc& arc, const PlanPiece& piece, const Point2d& point) {
    const double turned = (point - arc.center).angle() - (piece.start - arc.center).angle();
    const double along = geom::normalizeAngle(arc.sweep > 0 ? turned : -turned);
    // Off the sweep by rounding: the nearer end (just short of the start turns nearly a circle).
    if (along > std::abs(arc.sweep))
        return along - std::abs(arc.sweep) < 2 * geom::kPi - along ? 1.0 : 0.0;
    return along / std::abs(arc.sweep);
}

// Appends the shares of the piece where it meets the segment from a to b: where they cross, and
// where a or b lies on the piece (the ends of an overlap, a touch at a corner).
void appendMeetings(const PlanPiece& piece, const Point2d& a, const Point2d& b, std::vector<double>& shares) {
    const double tol = geom::pointTolerance();
    if (!isArc(piece)) {
        const Vector2d d = piece.end - piece.start;
        const double lengthSqrd = d.lengthSqrd();
        if (lengthSqrd == 0)
            return;
        for (const Point2d& corner : {a, b})
            if (distanceToSegment(corner, piece.start, piece.end) <= tol)
                shares.push_back(std::clamp((corner - piece.start).dotProduct(d) / lengthSqrd, 0.0, 1.0));
        if (segmentsCross(piece.start, piece.end, a, b)) {
            const Vector2d e = b - a;
            shares.push_back((a - piece.start).crossProduct(e) / d.crossProduct(e));
        }
        return;
    }
    const PieceArc arc = arcOf(piece);
    for (const Point2d& corner : {a, b})
        if (std::abs(corner.distanceTo(arc.center) - arc.radius) <= tol && withinSweep(arc, piece, corner))
            shares.push_back(shareAlongArc(arc, piece, corner));
    const Vector2d d = b - a;
    const double length = d.length();
    if (length <= tol)
        return;
    const Vector2d along = d / length;
    const double footAt = (arc.center - a).dotProduct(along);
    const double offset = arc.center.distanceTo(a + along * footAt);
    if (offset > arc.radius)
        return;
    const double half = std::sqrt(arc.radius * arc.radius - offset * offset);
    for (double at : {footAt - half, footAt + half})
        if (at >= 0 && at <= length && withinSweep(arc, piece, a + along * at))
            shares.push_back(shareAlongArc(arc, piece, a + along * at));
}

// The point at a share of the piece: of its length, or of an arc's sweep.
Point2d pointAlong(const PlanPiece& piece, double share) {
    if (!isArc(piece))
        return piece.start + (piece.end - piece.start) * share;
    const PieceArc arc = arcOf(piece);
    const double angle = (piece.start - arc.center).angle() + arc.sweep * share;
    return arc.center + Vector2d{std::cos(angle), std::sin(angle)} * arc.radius;
}

} // namespace

double distanceToPiece(const PlanPiece& piece, const Point2d& point) {
    if (!isArc(piece)) {
        const auto [low, high] = piecePart(piece);
        return distanceToLine(point, piece.start, piece.end, low, high);
    }
    const PieceArc arc = arcOf(piece);
    const double fromCenter = point.distanceTo(arc.center);
    if (fromCenter <= geom::pointTolerance())
        return arc.radius;
    if (withinSweep(arc, piece, point))
        return std::abs(fromCenter - arc.radius);
    return std::min(point.distanceTo(piece.start), point.distanceTo(piece.end));
}

bool pieceMeetsSegment(const PlanPiece& piece, const Point2d& a, const Point2d& b) {
    if (isArc(piece))
        return arcMeetsSegment(piece, a, b);
    if (piece.reach != PieceReach::Bounded) {
        const PlanPiece near = partNearSegment(piece, a, b);
        return segmentsMeet(near.start, near.end, a, b);
    }
    return segmentsMeet(piece.start, piece.end, a, b);
}

bool polygonContains(const PlanPolygon& polygon, const Point2d& point) {
    const std::size_t count = polygon.size();
    bool inside = false;
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Point2d& a = polygon[i];
        const Point2d& b = polygon[j];
        if (distanceToSegment(point, a, b) <= geom::pointTolerance())
            return true;
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool segmentEntersBox(const Point2d& a, const Point2d& b, const Point2d& boxMin, const Point2d& boxMax) {
    const double tol = geom::pointTolerance();
    if (boxMax.x - boxMin.x <= tol || boxMax.y - boxMin.y <= tol)
        return segmentsCross(a, b, boxMin, boxMax);
    // Clip the segment to the closed box; it enters the inside when the middle of what is left
    // lies off the box's sides. A segment of no length is its one point.
    const Vector2d d = b - a;
    Point2d middle = a;
    if (d.x != 0 || d.y != 0) {
        const std::optional<std::pair<double, double>> held = geom::clipLineToBox(a, d, 0, 1, boxMin, boxMax);
        if (!held)
            return false;
        middle = a + d * ((held->first + held->second) / 2);
    }
    return middle.x > boxMin.x + tol && middle.x < boxMax.x - tol && middle.y > boxMin.y + tol &&
           middle.y < boxMax.y - tol;
}

bool pieceInsidePolygon(const PlanPiece& piece, const PlanPolygon& polygon) {
    if (piece.reach != PieceReach::Bounded)
        return false;
    // Cut where the piece meets the boundary, each part lies wholly inside or wholly outside: its
    // middle tells which.
    std::vector<double> shares{0, 1};
    for (std::size_t i = 0; i < polygon.size(); ++i)
        appendMeetings(piece, polygon[i], polygon[(i + 1) % polygon.size()], shares);
    std::sort(shares.begin(), shares.end());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (!polygonContains(polygon, pointAlong(piece, shares[i])))
            return false;
        if (i + 1 < shares.size() &&
            !polygonContains(polygon, pointAlong(piece, (shares[i] + shares[i + 1]) / 2)))
            return false;
    }
    return true;
}

} // namespace cad
