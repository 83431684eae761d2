/*
 * Plan-view polygon tests used for clipping. The constructor caches the polygon's bounding box for
 * meetsBox. contains casts an even-odd ray and counts points on an edge as inside. crossings
 * intersects a segment with every edge and returns sorted parameters, merging those within kOnEdge
 * of each other.
 */
#include "cad/entities/ClipBoundary.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// An absolute tolerance for on-edge tests and for merging nearly equal crossing parameters.
constexpr double kOnEdge = 1e-9;

double cross(const geom::Point2d& o, const geom::Point2d& a, const geom::Point2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool onSegment(const geom::Point2d& p, const geom::Point2d& a, const geom::Point2d& b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // The cross product grows with the edge's length, so the tolerance does too, but never below
    // kOnEdge. For example, an edge of length 100 allows 1e-7.
    if (std::abs(cross(a, b, p)) > kOnEdge * std::max(1.0, length))
        return false;
    // The box test rejects collinear points that lie beyond the segment's ends.
    return p.x >= std::min(a.x, b.x) - kOnEdge && p.x <= std::max(a.x, b.x) + kOnEdge &&
           p.y >= std::min(a.y, b.y) - kOnEdge && p.y <= std::max(a.y, b.y) + kOnEdge;
}

} // namespace

ClipBoundary::ClipBoundary(std::vector<geom::Point2d> polygon)
    : m_polygon(std::move(polygon)), m_minX(HUGE_VAL), m_minY(HUGE_VAL), m_maxX(-HUGE_VAL),
      m_maxY(-HUGE_VAL) {
    for (const geom::Point2d& p : m_polygon) {
        m_minX = std::min(m_minX, p.x);
        m_minY = std::min(m_minY, p.y);
        m_maxX = std::max(m_maxX, p.x);
        m_maxY = std::max(m_maxY, p.y);
    }
}

bool ClipBoundary::contains(const geom::Point2d& point) const {
    bool inside = false;
    const std::size_t n = m_polygon.size();
    // j trails i and starts at the last vertex, so the edge from last to first closes the polygon.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const geom::Point2d& a = m_polygon[i];
        const geom::Point2d& b = m_polygon[j];
        if (onSegment(point, a, b))
            return true;
        // The half-open test counts a vertex shared by two edges once, and it skips horizontal
        // edges, so the division never has a zero denominator.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<double> ClipBoundary::crossings(const geom::Point2d& a, const geom::Point2d& b) const {
    std::vector<double> found;
    const std::size_t n = m_polygon.size();
    const double dx = b.x - a.x, dy = b.y - a.y;
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Point2d& p = m_polygon[i];
        const geom::Point2d& q = m_polygon[(i + 1) % n];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0)
            continue; // parallel: an overlap adds no crossing, its ends are met by the edges beside it
        // t is the parameter along a-to-b, and u is the parameter along the edge p-to-q.
        const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / denominator;
        const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / denominator;
        // A strict t leaves out the segment's own ends. The tolerant u catches hits at polygon
        // vertices, which both edges report and which are merged below.
        if (t > 0 && t < 1 && u >= -kOnEdge && u <= 1 + kOnEdge)
            found.push_back(t);
    }
    std::ranges::sort(found);
    // Parameters within kOnEdge of the previously kept one are dropped as repeats.
    found.erase(std::unique(found.begin(), found.end(), [](double x, double y) { return y - x <= kOnEdge; }),
                found.end());
    return found;
}

bool ClipBoundary::meetsBox(const geom::Extents3d& box) const {
    // An invalid box never meets the polygon.
    return box.isValid() && box.minPoint.x <= m_maxX && box.maxPoint.x >= m_minX &&
           box.minPoint.y <= m_maxY && box.maxPoint.y >= m_minY;
}

} // namespace cad
