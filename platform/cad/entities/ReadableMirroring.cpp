#include "cad/entities/ReadableMirroring.h"

#include "cad/entities/NormalPlane.h"
#include "geom/Angles.h"
#include "geom/Plane.h"

namespace cad {

namespace {

// Whether the transforms running now keep mirrored texts readable.
thread_local bool t_readable = false;

} // namespace

ReadableMirroring::ReadableMirroring(bool on) : m_outer(t_readable) {
    t_readable = on;
}

ReadableMirroring::~ReadableMirroring() {
    t_readable = m_outer;
}

bool ReadableMirroring::isOn() {
    return t_readable;
}

geom::Matrix3d textTransform(const geom::Matrix3d& xform, const TextBox& box) {
    if (!t_readable || !xform.isMirroring())
        return xform;
    const geom::Vector3d along = planeDirection(box.normal, box.rotation);
    const geom::Vector3d up = planeDirection(box.normal, box.rotation + geom::kPi / 2);
    const geom::Vector3d alongImage = along.transformedBy(xform).normal();
    const geom::Vector3d upImage = up.transformedBy(xform).normal();
    const geom::Vector3d imageNormal = alongImage.crossProduct(upImage).normal();
    if (imageNormal.isZeroLength())
        return xform; // a collapsed frame, which the text refuses
    const geom::Point3d middle =
        box.origin + along * ((box.min.x + box.max.x) / 2) + up * ((box.min.y + box.max.y) / 2);
    // A mirror in a line across the base line makes the text read backwards; one along it stands the
    // text on its head. At an even split the base line keeps the direction of its image.
    const bool readsBackwards = along.dotProduct(alongImage) < up.dotProduct(upImage) - 1e-12;
    const geom::Vector3d across = imageNormal.crossProduct(readsBackwards ? upImage : alongImage);
    return geom::Matrix3d::mirroring(geom::Plane(middle.transformedBy(xform), across)) * xform;
}

} // namespace cad
