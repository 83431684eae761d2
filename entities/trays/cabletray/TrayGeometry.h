#pragma once
// Small measures along a tray's curves that the tray operations share, and which way a tray's path
// turns at a vertex. Points asked for beyond a curve's end are taken at that end (and before its
// start at its start).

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

// Which way a path p0 -> p1 -> p2 turns at p1: 2 when it runs straight through p1 (within the
// tolerance, in radians), else 1 or 0 by the sign of the difference of the plan angles p0 -> p1 and
// p2 -> p1.
int TurnSide(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2, double tolerance);
