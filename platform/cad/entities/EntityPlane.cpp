/*
 * Gives each flat entity kind the plane it lies in, through the getPlane member and a free
 * getPlane that forwards to it. Circles, arcs, both polyline kinds, points, texts, multiline texts
 * and block references take the plane through their defining point with their normal and report
 * Planar. A line reports Linear with a plane that holds it, and NotApplicable when its ends
 * coincide.
 */
#include "cad/entities/EntityPlane.h"

#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"

namespace cad {

namespace {

// The flat kinds lie in the plane through their defining point with their normal.
Status flatPlane(const geom::Point3d& origin, const geom::Vector3d& normal, geom::Plane& plane,
                 Planarity& planarity) {
    plane = geom::Plane(origin, normal);
    planarity = Planarity::Planar;
    return Status::Ok;
}

} // namespace

Status getPlane(const Entity& entity, geom::Plane& plane, Planarity& planarity) {
    return entity.getPlane(plane, planarity);
}

Status Line::getPlane(geom::Plane& plane, Planarity& planarity) const {
    const geom::Vector3d along = endPoint() - startPoint();
    // A line of zero length gives no direction to build a plane from.
    if (along.isZeroLength())
        return Status::NotApplicable;
    geom::Vector3d normal = this->normal();
    // When the normal is already perpendicular to the line, the plane through the start with that
    // normal holds the line as it is.
    if (!normal.isPerpendicularTo(along)) {
        // The plane that holds both the line and its normal; a line along its normal takes any
        // plane that holds it.
        const geom::Vector3d side = along.crossProduct(normal);
        // The cross product of the line and the normal is perpendicular to both, so a plane with
        // it as normal contains the line and the normal. It is zero only when the normal runs
        // along the line, and then any perpendicular of the line serves.
        normal = side.isZeroLength() ? along.perpVector() : side;
    }
    plane = geom::Plane(startPoint(), normal);
    planarity = Planarity::Linear;
    return Status::Ok;
}

Status Circle::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(center(), normal(), plane, planarity);
}

Status Arc::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(center(), normal(), plane, planarity);
}

Status Polyline::getPlane(geom::Plane& plane, Planarity& planarity) const {
    // The shape's local origin, mapped to world coordinates, gives a point of the polyline's
    // plane.
    return flatPlane(shape().toWorld(geom::Point2d::kOrigin), normal(), plane, planarity);
}

Status Polyline2d::getPlane(geom::Plane& plane, Planarity& planarity) const {
    // A 2-D polyline takes its normal from its shape rather than from a normal() member.
    return flatPlane(shape().toWorld(geom::Point2d::kOrigin), shape().normal, plane, planarity);
}

Status Point::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(position(), normal(), plane, planarity);
}

Status Text::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(position(), normal(), plane, planarity);
}

Status MText::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(location(), normal(), plane, planarity);
}

Status BlockReference::getPlane(geom::Plane& plane, Planarity& planarity) const {
    return flatPlane(position(), normal(), plane, planarity);
}

} // namespace cad
