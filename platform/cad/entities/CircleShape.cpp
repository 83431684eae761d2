/*
 * Reads and writes the shared circle fields, transforms them, and measures them through the plane
 * and arc helpers.
 */
#include "cad/entities/CircleShape.h"

#include "cad/ResBuf.h"
#include "cad/entities/NormalPlane.h"

namespace cad {

void CircleShape::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbCircle");
    // Thickness and normal are defaulted fields, with 0 and the Z axis as their defaults.
    defaultedField(visitor, dxf::kThickness, thickness, 0.0, &FieldVisitor::real);
    visitor.point(10, center);
    visitor.real(40, radius);
    defaultedField(visitor, dxf::kNormal, normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
}

Status CircleShape::transformBy(const geom::Matrix3d& xform) {
    // The check comes before any change, so a refused transform leaves the shape untouched.
    if (!xform.isUniScaledOrtho())
        return Status::NotApplicable;
    center.transformBy(xform);
    // A uniform scale of 2 takes a radius of 3 to 6.
    radius *= xform.scale();
    // The normal and thickness are transformed together.
    transformExtrusion(xform, normal, thickness);
    return Status::Ok;
}

geom::Extents3d CircleShape::arcExtents(double start, double end) const {
    geom::Extents3d extents;
    addArcExtents(extents, center, radius, normal, start, end);
    addExtrusion(extents, normal, thickness);
    return extents;
}

geom::Point3d CircleShape::pointAt(double angle) const {
    return arcPoint(center, radius, normal, angle);
}

} // namespace cad
