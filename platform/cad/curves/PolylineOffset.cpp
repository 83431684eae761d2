#include "cad/curves/PolylineOffset.h"

#include "cad/entities/PieceIntersections.h"
#include "geom/Angles.h"
#include "geom/Tolerance.h"

#include <cmath>
#include <optional>
#include <vector>

namespace cad {

namespace {

using geom::Point2d;

// One segment of the source with a length, and the line or circle its offset runs on.
struct Segment {
    // The source vertex the segment starts at.
    std::size_t vertex = 0;
    // The source's ends, and where they land when offset.
    Point2d start;
    Point2d end;
    Point2d offsetStart;
    Point2d offsetEnd;
    bool isArc = false;
    // An arc's centre, offset radius, direction (1 counter-clockwise, -1 clockwise), and the angle
    // of its start and its sweep (positive) in the source.
    Point2d center;
    double radius = 0;
    double turn = 1;
    double startAngle = 0;
    double sweep = 0;
};

// The segment from `from` to `to` offset by `distance`; nothing for a segment of no length and for
// an arc whose radius would vanish.
std::optional<Segment> offsetSegment(std::size_t index, const PolylineVertex& from, const Point2d& to,
                                     double distance) {
    if (from.point == to)
        return std::nullopt;
    Segment segment;
    segment.vertex = index;
    segment.start = from.point;
    segment.end = to;
    if (from.bulge == 0) {
        const geom::Vector2d chord = to - from.point;
        // The right of the direction of travel.
        const geom::Vector2d shift = geom::Vector2d{chord.y, -chord.x} * (distance / chord.length());
        segment.offsetStart = from.point + shift;
        segment.offsetEnd = to + shift;
        return segment;
    }
    const BulgeArc arc = bulgeArc(from.point, to, from.bulge);
    segment.isArc = true;
    segment.center = arc.center;
    segment.turn = from.bulge > 0 ? 1 : -1;
    // A counter-clockwise arc has its centre on its left, so the right side is outwards.
    segment.radius = arc.radius + segment.turn * distance;
    if (segment.radius <= geom::pointTolerance())
        return std::nullopt;
    segment.startAngle = (from.point - arc.center).angle();
    segment.sweep = 4 * std::atan(std::abs(from.bulge));
    const double scale = segment.radius / arc.radius;
    segment.offsetStart = arc.center + (from.point - arc.center) * scale;
    segment.offsetEnd = arc.center + (to - arc.center) * scale;
    return segment;
}

// The unbounded line or the circle the offset segment runs on.
CurvePiece carrierOf(const Segment& segment) {
    CurvePiece piece = segment.isArc
                           ? CurvePiece::arc(segment.center.to3d(), segment.radius, geom::Vector3d::kZAxis,
                                             geom::Vector3d::kXAxis, geom::kTwoPi)
                           : CurvePiece::segment(segment.offsetStart.to3d(), segment.offsetEnd.to3d());
    piece.bounded = false;
    return piece;
}

// Where the offset of one segment ends and the offset of the next one starts: one point where
// they meet, two when a straight bridge has to join them.
struct Join {
    Point2d endOfBefore;
    Point2d startOfAfter;
    bool bridged() const { return !(endOfBefore == startOfAfter); }
};

Join joinOf(const Segment& before, const Segment& after) {
    if (before.offsetEnd.isEqualTo(after.offsetStart))
        return {before.offsetEnd, before.offsetEnd};
    std::vector<geom::Point3d> points;
    intersectPieces(carrierOf(before), carrierOf(after), nullptr, points);
    if (points.empty())
        return {before.offsetEnd, after.offsetStart};
    // Next to the source's vertex between them (the middle of the gap where segments were dropped).
    const Point2d vertex = before.end + (after.start - before.end) * 0.5;
    Point2d nearest = points.front().convert2d();
    for (const geom::Point3d& point : points)
        if (point.convert2d().distanceTo(vertex) < nearest.distanceTo(vertex))
            nearest = point.convert2d();
    return {nearest, nearest};
}

// How far round an arc segment, in its own direction from its source start, a point of its circle
// lies; measured in the turn centred on the arc's middle, so that points near either end come out
// near 0 and near the sweep.
double alongArc(const Segment& arc, const Point2d& point) {
    const double low = arc.sweep / 2 - geom::kPi;
    const double angle = arc.turn * ((point - arc.center).angle() - arc.startAngle);
    return low + geom::normalizeAngle(angle - low);
}

// The sweep of the offset arc between its joins; zero or less when the joins have crossed.
double offsetSweep(const Segment& arc, const Point2d& from, const Point2d& to) {
    return alongArc(arc, to) - alongArc(arc, from);
}

// The offset segments joined up: where each one starts and ends, and how it joins the next.
struct Chain {
    std::vector<Join> joins; // joins[i] joins segment i to the next; an open chain has none after its last
    std::vector<Point2d> starts;
    std::vector<Point2d> ends;
};

Chain chainOf(const std::vector<Segment>& segments, bool closed) {
    const std::size_t count = segments.size();
    Chain chain;
    for (std::size_t i = 0; i < (closed ? count : count - 1); ++i)
        chain.joins.push_back(joinOf(segments[i], segments[(i + 1) % count]));
    for (std::size_t i = 0; i < count; ++i) {
        chain.starts.push_back(i > 0 || closed ? chain.joins[(i + count - 1) % count].startOfAfter
                                               : segments[i].offsetStart);
        chain.ends.push_back(i + 1 < count || closed ? chain.joins[i].endOfBefore : segments[i].offsetEnd);
    }
    return chain;
}

// The first arc segment whose joins have crossed.
std::optional<std::size_t> firstReversedArc(const std::vector<Segment>& segments, const Chain& chain) {
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (segments[i].isArc && offsetSweep(segments[i], chain.starts[i], chain.ends[i]) <=
                                     geom::pointTolerance() / segments[i].radius)
            return i;
    return std::nullopt;
}

} // namespace

std::optional<PolylineShape> offsetPolylineShape(const PolylineShape& shape, double distance) {
    const std::vector<PolylineVertex>& source = shape.vertices;
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < shape.segmentCount(); ++i)
        if (auto segment = offsetSegment(i, source[i], source[(i + 1) % source.size()].point, distance))
            segments.push_back(*segment);
    const bool closed = shape.isClosed();
    // Dropping an arc changes how its neighbours join, so the chain is joined up again each time.
    Chain chain;
    for (;;) {
        if (segments.empty() || (closed && segments.size() < 2))
            return std::nullopt;
        chain = chainOf(segments, closed);
        const auto reversed = firstReversedArc(segments, chain);
        if (!reversed)
            break;
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(*reversed));
    }

    PolylineShape offset = shape;
    offset.vertices.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        PolylineVertex vertex = source[segment.vertex];
        vertex.point = chain.starts[i];
        vertex.bulge = segment.isArc
                           ? segment.turn * std::tan(offsetSweep(segment, chain.starts[i], chain.ends[i]) / 4)
                           : 0;
        offset.vertices.push_back(vertex);
        const bool openEnd = !closed && i + 1 == segments.size();
        if (openEnd || chain.joins[i].bridged()) {
            // The last vertex of an open shape, or where a bridge starts.
            PolylineVertex end = source[openEnd ? (segment.vertex + 1) % source.size() : segment.vertex];
            end.point = chain.ends[i];
            end.bulge = 0;
            offset.vertices.push_back(end);
        }
    }
    return offset;
}

} // namespace cad
