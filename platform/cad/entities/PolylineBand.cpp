#include "cad/entities/PolylineBand.h"

#include "cad/entities/CurvePieces.h"
#include "cad/entities/NormalPlane.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

using geom::Point2d;
using geom::Vector2d;

// Segments that meet at less than this angle (radians) are joined square rather than mitred: the
// mitre point would run far out.
constexpr double kMitreLimit = 0.031415;
// Quadrilaterals along an arc segment per full turn; at least three per arc.
constexpr int kFacesPerTurn = 64;

struct BandSegment {
    Point2d from;
    Point2d to;
    double startWidth = 0;
    double endWidth = 0;
    double bulge = 0;
};

// A side of a straight segment's band: through `start` and `end`, the offsets of its two ends.
struct BandSide {
    Point2d start;
    Point2d end;
};

// The left and right sides of a straight segment's band.
std::array<BandSide, 2> sidesOf(const BandSegment& segment) {
    const Vector2d left = (segment.to - segment.from).normal().perpVector();
    return {{{segment.from + left * (segment.startWidth / 2), segment.to + left * (segment.endWidth / 2)},
             {segment.from - left * (segment.startWidth / 2), segment.to - left * (segment.endWidth / 2)}}};
}

// Where the lines of two sides meet; `fallback` where they meet at almost no angle.
Point2d mitre(const BandSide& first, const BandSide& second, const Point2d& fallback) {
    const Vector2d u = first.end - first.start;
    const Vector2d v = second.end - second.start;
    if (u.isZeroLength() || v.isZeroLength() || u.angleTo(v) < kMitreLimit)
        return fallback;
    return first.start + u * ((second.start - first.start).crossProduct(v) / u.crossProduct(v));
}

// The faces of a run of straight segments; `loop` when the run goes all around a closed polyline,
// so that its last segment meets its first.
void addStraightRun(const std::vector<BandSegment>& run, bool loop, std::vector<BandFace>& faces) {
    const std::size_t count = run.size();
    std::vector<std::array<BandSide, 2>> sides;
    for (const BandSegment& segment : run)
        sides.push_back(sidesOf(segment));
    for (std::size_t i = 0; i < count; ++i) {
        BandFace face{sides[i][0].start, sides[i][1].start, sides[i][1].end, sides[i][0].end};
        if (i > 0 || loop) {
            const std::size_t before = (i + count - 1) % count;
            face[0] = mitre(sides[before][0], sides[i][0], face[0]);
            face[1] = mitre(sides[before][1], sides[i][1], face[1]);
        }
        if (i + 1 < count || loop) {
            const std::size_t after = (i + 1) % count;
            face[2] = mitre(sides[i][1], sides[after][1], face[2]);
            face[3] = mitre(sides[i][0], sides[after][0], face[3]);
        }
        faces.push_back(face);
    }
}

// The faces along an arc segment, the width running evenly from its start to its end. An arc whose
// numbers overflow (a bulge or coordinates too large for its centre and radius) has none: it has no
// place to put them, nor a turn to count them by.
void addArcSegment(const BandSegment& segment, std::vector<BandFace>& faces) {
    const BulgeArc arc = bulgeArc(segment.from, segment.to, segment.bulge);
    if (!std::isfinite(arc.center.x) || !std::isfinite(arc.center.y) || !std::isfinite(arc.radius) ||
        !std::isfinite(arc.turn))
        return;
    const int count =
        std::max(3, static_cast<int>(std::ceil(std::abs(arc.turn) / (2 * geom::kPi) * kFacesPerTurn)));
    std::array<Point2d, 2> last{};
    for (int i = 0; i <= count; ++i) {
        const double share = static_cast<double>(i) / count;
        const double half = (segment.startWidth + (segment.endWidth - segment.startWidth) * share) / 2;
        const double angle = arc.fromAngle + arc.turn * share;
        const Vector2d out{std::cos(angle), std::sin(angle)};
        const std::array<Point2d, 2> station{arc.center + out * (arc.radius + half),
                                             arc.center + out * (arc.radius - half)};
        if (i > 0)
            faces.push_back({last[0], last[1], station[1], station[0]});
        last = station;
    }
}

} // namespace

std::vector<BandFace> polylineBandFaces(const PolylineShape& shape, double constantWidth) {
    std::vector<BandFace> faces;
    // Most polylines have no width: they have no band, and nothing is gathered for one.
    if (constantWidth <= 0 && std::ranges::none_of(shape.vertices, [](const PolylineVertex& vertex) {
            return vertex.startWidth > 0 || vertex.endWidth > 0;
        }))
        return faces;
    std::vector<BandSegment> segments;
    const std::size_t count = shape.vertices.size();
    bool wide = false;
    for (unsigned int i = 0; i < shape.segmentCount(); ++i) {
        const PolylineVertex& vertex = shape.vertices[i];
        BandSegment segment{vertex.point, shape.vertices[(i + 1) % count].point, vertex.startWidth,
                            vertex.endWidth, vertex.bulge};
        if (constantWidth > 0)
            segment.startWidth = segment.endWidth = constantWidth;
        if (segment.from == segment.to)
            continue;
        wide = wide || segment.startWidth > 0 || segment.endWidth > 0;
        segments.push_back(segment);
    }
    if (!wide)
        return faces;
    // A closed polyline's runs start after an arc segment, so that none wraps around; one without
    // arcs is a single run that goes all around.
    const auto arcAt = std::ranges::find_if(segments, [](const BandSegment& s) { return s.bulge != 0; });
    const bool loop = shape.isClosed() && arcAt == segments.end();
    if (shape.isClosed() && arcAt != segments.end())
        std::rotate(segments.begin(), arcAt + 1, segments.end());
    std::vector<BandSegment> run;
    for (const BandSegment& segment : segments) {
        if (segment.bulge == 0) {
            run.push_back(segment);
            continue;
        }
        if (!run.empty())
            addStraightRun(run, false, faces);
        run.clear();
        addArcSegment(segment, faces);
    }
    if (!run.empty())
        addStraightRun(run, loop, faces);
    return faces;
}

} // namespace cad
