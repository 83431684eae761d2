#include "cad/entities/PieceIntersections.h"

#include "geom/Angles.h"
#include "geom/Vector2d.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace cad {

namespace {

// Distances count as zero below this fraction of the pieces' size, so that points computed through
// different paths of the same drawing still meet.
constexpr double kRelativeTolerance = 1e-9;
// Directions whose cross product is below this (for unit vectors) count as parallel.
constexpr double kParallel = 1e-12;

double sizeOf(const CurvePiece& piece) {
    const geom::Point3d& p = piece.kind == CurvePiece::Kind::Segment ? piece.start : piece.center;
    const geom::Point3d& q = piece.kind == CurvePiece::Kind::Segment ? piece.end : piece.center;
    return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z), std::abs(q.x), std::abs(q.y), std::abs(q.z),
                     piece.radius});
}

bool isDegenerate(const CurvePiece& piece) {
    return piece.kind == CurvePiece::Kind::Segment ? piece.start == piece.end : !(piece.radius > 0);
}

bool isFullCircle(double sweep, double angleTolerance) {
    return sweep >= geom::kTwoPi - angleTolerance;
}

// True when `angle`, measured from an arc's start, lies on the arc.
bool onArcSweep(double angle, double sweep, double angleTolerance) {
    const double rel = geom::normalizeAngle(angle);
    return isFullCircle(sweep, angleTolerance) || rel <= sweep + angleTolerance ||
           rel >= geom::kTwoPi - angleTolerance;
}

// An orthonormal frame of a plane, with its own 2-D coordinates.
struct Frame {
    Frame(const geom::Point3d& at, const geom::Vector3d& normal) : origin(at), n(normal.normal()) {
        x = n.perpVector().normal();
        y = n.crossProduct(x);
    }
    geom::Point2d to2d(const geom::Point3d& p) const {
        const geom::Vector3d v = p - origin;
        return {v.dotProduct(x), v.dotProduct(y)};
    }
    geom::Point3d to3d(const geom::Point2d& q) const { return origin + x * q.x + y * q.y; }

    geom::Point3d origin;
    geom::Vector3d n;
    geom::Vector3d x;
    geom::Vector3d y;
};

// A piece as it lies in (or is projected onto) a frame's plane.
struct FlatPiece {
    bool isArc = false;
    geom::Point2d start;
    geom::Point2d end;
    geom::Point2d center;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
    bool bounded = true;
};

// The piece projected onto the frame's plane along its normal; nothing for an arc whose plane is
// not parallel to the frame's, which would project to an ellipse.
std::optional<FlatPiece> flatten(const CurvePiece& piece, const Frame& frame) {
    FlatPiece flat;
    flat.bounded = piece.bounded;
    if (piece.kind == CurvePiece::Kind::Segment) {
        flat.start = frame.to2d(piece.start);
        flat.end = frame.to2d(piece.end);
        return flat;
    }
    if (piece.normal.crossProduct(frame.n).length() > 1e-9)
        return std::nullopt;
    flat.isArc = true;
    flat.center = frame.to2d(piece.center);
    flat.radius = piece.radius;
    flat.sweep = piece.sweep;
    flat.startAngle =
        std::atan2(piece.startDirection.dotProduct(frame.y), piece.startDirection.dotProduct(frame.x));
    // Seen from the other side the arc turns clockwise: it then runs counter-clockwise to its start.
    if (piece.normal.dotProduct(frame.n) < 0)
        flat.startAngle -= flat.sweep;
    return flat;
}

bool isFlatDegenerate(const FlatPiece& piece) {
    return piece.isArc ? !(piece.radius > 0) : piece.start == piece.end;
}

bool flatContains(const FlatPiece& piece, const geom::Point2d& q, double tol) {
    if (!piece.bounded)
        return true;
    if (piece.isArc)
        return onArcSweep((q - piece.center).angle() - piece.startAngle, piece.sweep, tol / piece.radius);
    const geom::Vector2d d = piece.end - piece.start;
    const double length = d.length();
    const double along = (q - piece.start).dotProduct(d) / length;
    return along >= -tol && along <= length + tol;
}

// Where a line meets a circle: none, the foot of a tangent, or two points.
void lineCircle(const geom::Point2d& p, const geom::Vector2d& d, const geom::Point2d& center, double radius,
                double tol, std::vector<geom::Point2d>& out) {
    const geom::Vector2d unit = d.normal();
    const geom::Point2d foot = p + unit * (center - p).dotProduct(unit);
    const double h = foot.distanceTo(center);
    if (h > radius + tol)
        return;
    if (std::abs(h - radius) <= tol) {
        out.push_back(foot);
        return;
    }
    const double half = std::sqrt(radius * radius - h * h);
    out.push_back(foot - unit * half);
    out.push_back(foot + unit * half);
}

void circleCircle(const FlatPiece& a, const FlatPiece& b, double tol, std::vector<geom::Point2d>& out) {
    const geom::Vector2d between = b.center - a.center;
    const double d = between.length();
    if (d <= tol || d > a.radius + b.radius + tol || d < std::abs(a.radius - b.radius) - tol)
        return;
    const geom::Vector2d unit = between / d;
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const geom::Point2d base = a.center + unit * along;
    if (h <= tol) {
        out.push_back(base);
        return;
    }
    out.push_back(base + unit.perpVector() * h);
    out.push_back(base - unit.perpVector() * h);
}

// The points where the carriers of two flat pieces (their lines and circles) meet.
void carrierPoints(const FlatPiece& a, const FlatPiece& b, double tol, std::vector<geom::Point2d>& out) {
    if (a.isArc && b.isArc) {
        circleCircle(a, b, tol, out);
    } else if (a.isArc || b.isArc) {
        const FlatPiece& line = a.isArc ? b : a;
        const FlatPiece& circle = a.isArc ? a : b;
        lineCircle(line.start, line.end - line.start, circle.center, circle.radius, tol, out);
    } else {
        const geom::Vector2d d1 = a.end - a.start, d2 = b.end - b.start;
        const double den = d1.crossProduct(d2);
        if (std::abs(den) <= kParallel * d1.length() * d2.length())
            return;
        out.push_back(a.start + d1 * ((b.start - a.start).crossProduct(d2) / den));
    }
}

// The point of `a` that lies over q of the frame's plane, along the frame's normal.
geom::Point3d liftOnto(const CurvePiece& a, const Frame& frame, const geom::Point2d& q) {
    if (a.kind == CurvePiece::Kind::Segment) {
        const geom::Point2d s = frame.to2d(a.start), e = frame.to2d(a.end);
        const geom::Vector2d d = e - s;
        const double t = d.lengthSqrd() > 0 ? (q - s).dotProduct(d) / d.lengthSqrd() : 0;
        return a.start + (a.end - a.start) * t;
    }
    geom::Point3d onArc = frame.to3d(q);
    geom::Plane(a.center, a.normal).intersectWith(frame.to3d(q), frame.n, onArc);
    return onArc;
}

// Intersects two pieces in the frame's plane. False when an arc does not lie parallel to it.
bool intersectInFrame(const CurvePiece& a, const CurvePiece& b, const Frame& frame, double tol,
                      std::vector<geom::Point3d>& points) {
    const std::optional<FlatPiece> flatA = flatten(a, frame), flatB = flatten(b, frame);
    if (!flatA || !flatB)
        return false;
    // A segment seen end-on, like an arc of no radius, meets nothing.
    if (isFlatDegenerate(*flatA) || isFlatDegenerate(*flatB))
        return true;
    std::vector<geom::Point2d> candidates;
    carrierPoints(*flatA, *flatB, tol, candidates);
    for (const geom::Point2d& q : candidates)
        if (flatContains(*flatA, q, tol) && flatContains(*flatB, q, tol))
            points.push_back(liftOnto(a, frame, q));
    return true;
}

bool segmentContains(const CurvePiece& segment, const geom::Point3d& p, double tol) {
    if (!segment.bounded)
        return true;
    const geom::Vector3d d = segment.end - segment.start;
    const double length = d.length();
    const double along = (p - segment.start).dotProduct(d) / length;
    return along >= -tol && along <= length + tol;
}

// True when p, a point of the arc's plane, lies on the arc.
bool arcContains(const CurvePiece& arc, const geom::Point3d& p, double tol) {
    if (std::abs(p.distanceTo(arc.center) - arc.radius) > tol)
        return false;
    return !arc.bounded ||
           onArcSweep(arc.startDirection.angleTo(p - arc.center, arc.normal), arc.sweep, tol / arc.radius);
}

// A segment and an arc in space: in the arc's plane when the segment lies in it, else where the
// segment pierces that plane.
void segmentArc(const CurvePiece& a, const CurvePiece& segment, const CurvePiece& arc, double tol,
                std::vector<geom::Point3d>& points) {
    const geom::Vector3d d = segment.end - segment.start;
    const double across = d.dotProduct(arc.normal);
    const geom::Plane arcPlane(arc.center, arc.normal);
    if (std::abs(across) <= kParallel * d.length()) {
        if (arcPlane.distanceTo(segment.start) <= tol)
            intersectInFrame(a, a.kind == CurvePiece::Kind::Arc ? segment : arc,
                             Frame(arc.center, arc.normal), tol, points);
        return;
    }
    const geom::Point3d pierce =
        segment.start + d * ((arc.center - segment.start).dotProduct(arc.normal) / across);
    if (segmentContains(segment, pierce, tol) && arcContains(arc, pierce, tol))
        points.push_back(pierce);
}

// Two arcs in planes that cross: the points of the planes' common line on both arcs.
void arcArcAcross(const CurvePiece& a, const CurvePiece& b, double tol, std::vector<geom::Point3d>& points) {
    const geom::Vector3d& n1 = a.normal;
    const geom::Vector3d& n2 = b.normal;
    const geom::Vector3d direction = n1.crossProduct(n2);
    const double h1 = n1.dotProduct(a.center.asVector()), h2 = n2.dotProduct(b.center.asVector());
    const double k = n1.dotProduct(n2);
    const double den = 1 - k * k;
    const geom::Point3d onBoth = (n1 * ((h1 - h2 * k) / den) + n2 * ((h2 - h1 * k) / den)).asPoint();
    const Frame frame(a.center, n1);
    std::vector<geom::Point2d> candidates;
    lineCircle(frame.to2d(onBoth), frame.to2d(onBoth + direction) - frame.to2d(onBoth), frame.to2d(a.center),
               a.radius, tol, candidates);
    for (const geom::Point2d& q : candidates) {
        const geom::Point3d p = frame.to3d(q);
        if (arcContains(a, p, tol) && arcContains(b, p, tol))
            points.push_back(p);
    }
}

void intersectInSpace(const CurvePiece& a, const CurvePiece& b, double tol,
                      std::vector<geom::Point3d>& points) {
    const bool aIsArc = a.kind == CurvePiece::Kind::Arc, bIsArc = b.kind == CurvePiece::Kind::Arc;
    if (!aIsArc && !bIsArc) {
        const geom::Vector3d d1 = a.end - a.start, d2 = b.end - b.start;
        const geom::Vector3d cross = d1.crossProduct(d2);
        if (cross.length() <= kParallel * d1.length() * d2.length())
            return;
        // Skew lines do not meet; lines that cross lie in one plane.
        if (std::abs((b.start - a.start).dotProduct(cross)) / cross.length() > tol)
            return;
        intersectInFrame(a, b, Frame(a.start, cross), tol, points);
    } else if (aIsArc != bIsArc) {
        segmentArc(a, aIsArc ? b : a, aIsArc ? a : b, tol, points);
    } else if (a.normal.crossProduct(b.normal).length() <= kParallel) {
        if (geom::Plane(a.center, a.normal).distanceTo(b.center) <= tol)
            intersectInFrame(a, b, Frame(a.center, a.normal), tol, points);
    } else {
        arcArcAcross(a, b, tol, points);
    }
}

} // namespace

bool intersectPieces(const CurvePiece& a, const CurvePiece& b, const geom::Plane* projection,
                     std::vector<geom::Point3d>& points) {
    if (projection && !projection->isValid())
        return false;
    const double tol = kRelativeTolerance * std::max({1.0, sizeOf(a), sizeOf(b)});
    if (projection) {
        const Frame frame(projection->origin(), projection->normal());
        std::vector<geom::Point3d> found;
        if (!intersectInFrame(a, b, frame, tol, found))
            return false;
        points.insert(points.end(), found.begin(), found.end());
        return true;
    }
    if (!isDegenerate(a) && !isDegenerate(b))
        intersectInSpace(a, b, tol, points);
    return true;
}

} // namespace cad
