/*
 * Plan measures shared by tray operations: curve length and clamped point lookup, direction
 * angles, chord stepping, left normals, and which side a path turns at a vertex.
 */
#include "entities/trays/cabletray/TrayGeometry.h"

#include "geom/Vector2d.h"

#include <algorithm>
#include <cmath>

namespace traygeom {

double length(const cad::Curve& curve) {
    double value = 0;
    if (curve.getLength(value) != cad::Status::Ok)
        return 0;
    return value;
}

geom::Point3d pointAtDist(const cad::Curve& curve, double dist) {
    const double total = length(curve);
    geom::Point3d point;
    // The distance is clamped into [0, length]; if the lookup still fails, the start point is
    // returned.
    if (curve.getPointAtDist(std::clamp(dist, 0.0, total), point) != cad::Status::Ok)
        curve.getStartPoint(point);
    return point;
}

double angle(const geom::Point3d& a, const geom::Point3d& b) {
    double value = std::atan2(b.y - a.y, b.x - a.x);
    // Moves atan2's negative half into range, so a direction straight down gives -π/2 and is
    // returned as 3π/2.
    if (value < 0)
        value += 2 * M_PI;
    return value;
}

geom::Point3d PointAlongChord(const geom::Point3d& from, const geom::Point3d& to, double dist) {
    const double chord = from.distanceTo(to);
    if (chord == 0)
        return from;
    // Not clamped: a dist past the chord lands beyond to, and a negative dist lands behind from.
    return from + (to - from) * (dist / chord);
}

geom::Vector3d leftOf(const geom::Point3d& a, const geom::Point3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return {};
    return {-dy / len, dx / len, 0};
}

} // namespace traygeom

int TurnSide(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2, double tolerance) {
    const double a = geom::Vector2d{p1.x - p0.x, p1.y - p0.y}.angle();
    const double b = geom::Vector2d{p1.x - p2.x, p1.y - p2.y}.angle();
    // For (0,0)->(1,0)->(2,0) the angles are 0 and π, which differ by π, so the path counts as
    // straight.
    if (std::abs(std::abs(a - b) - M_PI) < tolerance)
        return 2;
    return a - b > 0 ? 1 : 0;
}
