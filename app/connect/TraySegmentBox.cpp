#include "app/connect/TraySegmentBox.h"

#include "toolkit/CKQGeo.h"

#include "cad/entities/Line.h"
#include "geom/Extents3d.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// How far the box reaches to either side of its segment.
constexpr double kHalfWidth = 1.0;
constexpr double kRectangleTolerance = 1e-6;
constexpr double kAreaTolerance = 1e-8;

bool sidesAlongAxes(const cad::Point3dArray& p) {
    return p.size() == 4 && ((p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                             (p[0].y == p[3].y && p[2].x == p[3].x && p[1].y == p[2].y && p[1].x == p[0].x));
}

cad::Point2dArray inPlan(const cad::Point3dArray& points) {
    cad::Point2dArray flat;
    for (const geom::Point3d& point : points)
        flat.push_back({point.x, point.y});
    return flat;
}

// The index of the polygon's side (from vertex k to the next, the last one closing it) nearest to
// the point; the first of equals.
std::size_t nearestSide(const cad::Point3dArray& polygon, const geom::Point3d& point) {
    double best = 0;
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        geom::Point3d closest;
        cad::Line(polygon[k], polygon[(k + 1) % polygon.size()]).getClosestPointTo(point, closest);
        if (const double distance = point.distanceTo(closest); k == 0 || distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}

// The start and end of the segment's offset line at the distance; nothing for a segment without
// length.
std::optional<std::pair<geom::Point3d, geom::Point3d>> offsetEnds(const geom::Point3d& start,
                                                                  const geom::Point3d& end, double distance) {
    std::vector<cad::Entity*> made;
    cad::Line(start, end).getOffsetCurves(distance, made);
    std::vector<std::unique_ptr<cad::Entity>> offsets(made.begin(), made.end());
    const auto* line = offsets.empty() ? nullptr : cad::rxCast<cad::Line>(offsets.front().get());
    if (!line)
        return std::nullopt;
    return std::pair{line->startPoint(), line->endPoint()};
}

} // namespace

TraySegmentBox TraySegmentBox::around(cad::ObjectId tray, const geom::Point3d& start,
                                      const geom::Point3d& end) {
    TraySegmentBox box{tray, {}, start, end};
    box.MakeBox();
    return box;
}

void TraySegmentBox::MakeBox() {
    polygon.clear();
    const auto one = offsetEnds(start, end, kHalfWidth);
    const auto other = offsetEnds(start, end, -kHalfWidth);
    // A segment without length has no offset, and its box holds nothing.
    if (one && other)
        polygon = {one->first, one->second, other->second, other->first};
}

bool TraySegmentBox::Contains(const geom::Point3d& point) const {
    if (polygon.size() <= 2)
        return false;
    if (sidesAlongAxes(polygon)) {
        geom::Extents3d extents;
        for (const geom::Point3d& corner : polygon)
            extents.addPoint(corner);
        return CKQGeo::PointInRect(point, extents, kRectangleTolerance) == 1;
    }
    const double whole = CKQGeo::GetArea(inPlan(polygon));
    cad::Point3dArray notched = polygon;
    notched.insert(notched.begin() + static_cast<std::ptrdiff_t>(nearestSide(polygon, point)) + 1, point);
    return whole - CKQGeo::GetArea(inPlan(notched)) >= kAreaTolerance;
}
