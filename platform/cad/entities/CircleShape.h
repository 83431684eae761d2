#pragma once
// The centre, radius, normal and thickness that circles and arcs share: their fields, how a
// transform moves them and the extents of an arc of them.

#include "cad/FieldVisitor.h"
#include "cad/Status.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"

namespace cad {

struct CircleShape {
    geom::Point3d center;
    double radius = 0;
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    double thickness = 0;

    // The "AcDbCircle" fields: thickness, centre, radius, normal.
    void fields(FieldVisitor& visitor);
    // Rotations, reflections, uniform scalings and translations keep a circle a circle; any other
    // transform is refused with NotApplicable and changes nothing.
    Status transformBy(const geom::Matrix3d& xform);
    // The extents of the arc counter-clockwise from start to end, extruded by the thickness.
    geom::Extents3d arcExtents(double start, double end) const;
    geom::Point3d pointAt(double angle) const;
};

} // namespace cad
