/*
 * Builds a user coordinate system from two directions, then converts between it and world
 * coordinates through a matrix and its inverse.
 */
#include "hostapp/editor/UserCoordSystem.h"

namespace cad {

bool UserCoordSystem::fromAxes(const geom::Point3d& origin, const geom::Vector3d& xDirection,
                               const geom::Vector3d& yDirection, UserCoordSystem& ucs) {
    if (xDirection.isZeroLength() || yDirection.isZeroLength() || xDirection.isParallelTo(yDirection))
        return false;
    const geom::Vector3d x = xDirection.normal();
    // Y is rebuilt as Z cross X, which makes it unit and perpendicular. For example, (2,0,0) and
    // (1,1,0) give X (1,0,0), Z (0,0,1) and Y (0,1,0).
    const geom::Vector3d z = x.crossProduct(yDirection).normal();
    ucs = {origin, x, z.crossProduct(x)};
    return true;
}

bool UserCoordSystem::isWorld() const {
    return origin.isEqualTo(geom::Point3d::kOrigin) && xAxis.isEqualTo(geom::Vector3d::kXAxis) &&
           yAxis.isEqualTo(geom::Vector3d::kYAxis);
}

geom::Matrix3d UserCoordSystem::toWorld() const {
    return geom::Matrix3d::coordSystem(origin, xAxis, yAxis, zAxis());
}

geom::Matrix3d UserCoordSystem::fromWorld() const {
    return toWorld().inverse();
}

} // namespace cad
