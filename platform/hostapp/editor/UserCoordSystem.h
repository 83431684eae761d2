#pragma once
// A drawing's user coordinate system: its origin and unit axes in world coordinates. Points the
// user types or picks are in this system; the drawing stores world coordinates.

#include "geom/Matrix3d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

namespace cad {

struct UserCoordSystem {
    geom::Point3d origin;
    geom::Vector3d xAxis = geom::Vector3d::kXAxis;
    geom::Vector3d yAxis = geom::Vector3d::kYAxis;

    // A system with the X axis along xDirection and the Y axis in the plane of the two directions,
    // on the side of yDirection, made perpendicular to X. False, with `ucs` untouched, when either
    // direction has no length or they are parallel.
    static bool fromAxes(const geom::Point3d& origin, const geom::Vector3d& xDirection,
                         const geom::Vector3d& yDirection, UserCoordSystem& ucs);

    geom::Vector3d zAxis() const { return xAxis.crossProduct(yAxis); }
    // True when the system is the world's (within the global tolerance).
    bool isWorld() const;
    // Takes user coordinates to world coordinates.
    geom::Matrix3d toWorld() const;
    geom::Matrix3d fromWorld() const;
};

} // namespace cad
