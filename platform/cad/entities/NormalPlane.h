#pragma once
// Directions, arcs, boxes and extrusions in the plane of an entity's normal. The plane's X axis is
// the one the arbitrary-axis rule gives (Matrix3d::planeToWorld); angles run counter-clockwise seen
// from the tip of the normal.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

namespace cad {

// A point given in the object coordinates of `normal` (the plane's axes by the arbitrary-axis rule,
// its z along the normal: how a file gives the points of a flat entity) in world coordinates, and
// a world point in those object coordinates.
geom::Point3d objectToWorld(const geom::Vector3d& normal, const geom::Point3d& point);
geom::Point3d worldToObject(const geom::Vector3d& normal, const geom::Point3d& point);

// The unit world direction at `angle` in the plane of `normal`.
geom::Vector3d planeDirection(const geom::Vector3d& normal, double angle);
// The angle of a world direction, seen in the plane of `normal`, in [0, 2pi).
double planeAngle(const geom::Vector3d& normal, const geom::Vector3d& direction);
// The direction at `angle` in the plane of `normal`, transformed, as an angle in the plane of
// `newNormal`.
double transformedPlaneAngle(const geom::Matrix3d& xform, const geom::Vector3d& normal, double angle,
                             const geom::Vector3d& newNormal);
// The counter-clockwise sweep from start to end, in (0, 2pi]: equal angles make a full turn.
double sweepAngle(double start, double end);

// How many equal chords an arc (circular or elliptical) of that sweep takes so that none strays
// from it by more than a ten-thousandth of its larger radius; at least one.
int arcChordCount(double sweep);

geom::Point3d arcPoint(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                       double angle);
// Adds the arc running counter-clockwise from start to end: its ends and every point where it turns
// back in a world axis.
void addArcExtents(geom::Extents3d& extents, const geom::Point3d& center, double radius,
                   const geom::Vector3d& normal, double start, double end);
// Adds the corners of a box given in plane coordinates around `origin` and turned by `rotation`.
void addPlaneBox(geom::Extents3d& extents, const geom::Point3d& origin, const geom::Vector3d& normal,
                 double rotation, const geom::Point2d& min, const geom::Point2d& max);
// Adds the extents swept when the given extents are extruded by `thickness` along `normal`.
void addExtrusion(geom::Extents3d& extents, const geom::Vector3d& normal, double thickness);

// Transforms an extrusion (a unit normal and a thickness along it): the normal stays unit length
// and the thickness stretches with it. A transform that collapses the normal leaves it as it was.
void transformExtrusion(const geom::Matrix3d& xform, geom::Vector3d& normal, double& thickness);

// How a transform moves a frame in a plane (a text's base line and up direction): its normal and
// thickness as transformExtrusion does, its rotation, and how much its two directions stretch.
// False, with nothing changed, when the transform collapses either direction.
struct FrameStretch {
    double along = 1;
    double up = 1;
};
bool transformPlaneFrame(const geom::Matrix3d& xform, geom::Vector3d& normal, double& rotation,
                         double& thickness, FrameStretch& stretch);

} // namespace cad
