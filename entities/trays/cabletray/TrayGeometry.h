#pragma once
// Small measures along a tray's curves that the tray operations share. Points asked for beyond a
// curve's end are taken at that end (and before its start at its start).

#include "cad/entities/Curve.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

namespace traygeom {

// The curve's length; 0 for a curve without one.
double length(const cad::Curve& curve);
// The point at the distance along the curve, clamped to the curve.
geom::Point3d pointAtDist(const cad::Curve& curve, double dist);
// The host's angle of the direction from a to b in plan: counter-clockwise from +X, 0 to 2π.
double angle(const geom::Point3d& a, const geom::Point3d& b);
// The point at the distance from `from` towards `to`, on the line through them; `from` when they coincide.
geom::Point3d PointAlongChord(const geom::Point3d& from, const geom::Point3d& to, double dist);
// The unit vector to the left of the direction from a to b in plan; zero when they coincide.
geom::Vector3d leftOf(const geom::Point3d& a, const geom::Point3d& b);

} // namespace traygeom
