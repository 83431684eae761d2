#include "entities/trays/cabletray/TrayGeometry.h"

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
    if (curve.getPointAtDist(std::clamp(dist, 0.0, total), point) != cad::Status::Ok)
        curve.getStartPoint(point);
    return point;
}

double angle(const geom::Point3d& a, const geom::Point3d& b) {
    double value = std::atan2(b.y - a.y, b.x - a.x);
    if (value < 0)
        value += 2 * M_PI;
    return value;
}

geom::Point3d PointAlongChord(const geom::Point3d& from, const geom::Point3d& to, double dist) {
    const double chord = from.distanceTo(to);
    if (chord == 0)
        return from;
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
