#include "cad/entities/EntityPlane.h"

#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/PolylineShape.h"
#include "cad/entities/Text.h"

namespace cad {

namespace {

Status linePlane(const Line& line, geom::Plane& plane, Planarity& planarity) {
    const geom::Vector3d along = line.endPoint() - line.startPoint();
    if (along.isZeroLength())
        return Status::NotApplicable;
    geom::Vector3d normal = line.normal();
    if (!normal.isPerpendicularTo(along)) {
        // The plane that holds both the line and its normal; a line along its normal takes any
        // plane that holds it.
        const geom::Vector3d side = along.crossProduct(normal);
        normal = side.isZeroLength() ? along.perpVector() : side;
    }
    plane = geom::Plane(line.startPoint(), normal);
    planarity = Planarity::Linear;
    return Status::Ok;
}

} // namespace

Status getPlane(const Entity& entity, geom::Plane& plane, Planarity& planarity) {
    if (const auto* line = rxCast<Line>(&entity))
        return linePlane(*line, plane, planarity);
    geom::Point3d origin;
    geom::Vector3d normal;
    if (const auto* circle = rxCast<Circle>(&entity)) {
        origin = circle->center();
        normal = circle->normal();
    } else if (const auto* arc = rxCast<Arc>(&entity)) {
        origin = arc->center();
        normal = arc->normal();
    } else if (const PolylineShape* polyline = polylineShapeOf(entity)) {
        normal = polyline->normal;
        origin = polyline->toWorld(geom::Point2d::kOrigin);
    } else if (const auto* point = rxCast<Point>(&entity)) {
        origin = point->position();
        normal = point->normal();
    } else if (const auto* text = rxCast<Text>(&entity)) {
        origin = text->position();
        normal = text->normal();
    } else if (const auto* mtext = rxCast<MText>(&entity)) {
        origin = mtext->location();
        normal = mtext->normal();
    } else if (const auto* reference = rxCast<BlockReference>(&entity)) {
        origin = reference->position();
        normal = reference->normal();
    } else {
        return Status::NotApplicable;
    }
    plane = geom::Plane(origin, normal);
    planarity = Planarity::Planar;
    return Status::Ok;
}

} // namespace cad
