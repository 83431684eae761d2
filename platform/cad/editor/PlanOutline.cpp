#include "cad/editor/PlanOutline.h"

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/PlaneGeometry.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "geom/Angles.h"

#include <cmath>
#include <limits>

namespace cad {

namespace {

using geom::Point2d;
using geom::Vector3d;

// +1 for a normal along +Z, -1 along -Z (arcs then turn the other way seen from above), 0 for a
// plane that is not parallel to XY.
int planSide(const Vector3d& normal) {
    if (!normal.isParallelTo(Vector3d::kZAxis))
        return 0;
    return normal.z > 0 ? 1 : -1;
}

// An arc of the circle from `start` sweeping counter-clockwise (in the plane of the normal) by
// `sweep`, as two pieces, so that no piece turns more than half a circle.
void addArcPieces(std::vector<PlanPiece>& pieces, const geom::Point3d& center, double radius,
                  const Vector3d& normal, double start, double sweep) {
    const double bulge = std::tan(sweep / 8) * planSide(normal);
    const Point2d a = arcPoint(center, radius, normal, start).convert2d();
    const Point2d m = arcPoint(center, radius, normal, start + sweep / 2).convert2d();
    const Point2d b = arcPoint(center, radius, normal, start + sweep).convert2d();
    pieces.push_back({a, m, bulge});
    pieces.push_back({m, b, bulge});
}

// The traced pieces of the kinds the editor follows; false for the others and for those not seen
// flat from above.
bool tracePieces(const Entity& entity, std::vector<PlanPiece>& pieces) {
    if (const auto* line = rxCast<Line>(&entity)) {
        pieces.push_back({line->startPoint().convert2d(), line->endPoint().convert2d(), 0});
        return true;
    }
    if (const auto* point = rxCast<Point>(&entity)) {
        pieces.push_back({point->position().convert2d(), point->position().convert2d(), 0});
        return true;
    }
    if (const auto* circle = rxCast<Circle>(&entity)) {
        if (planSide(circle->normal()) == 0)
            return false;
        addArcPieces(pieces, circle->center(), circle->radius(), circle->normal(), 0, geom::kTwoPi);
        return true;
    }
    if (const auto* arc = rxCast<Arc>(&entity)) {
        if (planSide(arc->normal()) == 0)
            return false;
        addArcPieces(pieces, arc->center(), arc->radius(), arc->normal(), arc->startAngle(),
                     sweepAngle(arc->startAngle(), arc->endAngle()));
        return true;
    }
    if (const auto* polyline = rxCast<Polyline>(&entity)) {
        const int side = planSide(polyline->normal());
        const unsigned int count = polyline->numVerts();
        if (side == 0 || count == 0)
            return false;
        const unsigned int segments = polyline->isClosed() || count == 1 ? count : count - 1;
        for (unsigned int i = 0; i < segments; ++i) {
            geom::Point3d start, end;
            double bulge = 0;
            polyline->getPointAt(i, start);
            polyline->getPointAt((i + 1) % count, end);
            polyline->getBulgeAt(i, bulge);
            pieces.push_back({start.convert2d(), end.convert2d(), bulge * side});
        }
        return true;
    }
    return false;
}

} // namespace

bool planOutlineOf(const Entity& entity, PlanOutline& outline) {
    geom::Extents3d extents;
    if (entity.getGeomExtents(extents) != Status::Ok || !extents.isValid())
        return false;
    outline = {};
    outline.min = extents.minPoint.convert2d();
    outline.max = extents.maxPoint.convert2d();
    if (tracePieces(entity, outline.pieces))
        return true;
    outline.pieces.clear();
    const Point2d corners[4] = {
        outline.min, {outline.max.x, outline.min.y}, outline.max, {outline.min.x, outline.max.y}};
    for (int i = 0; i < 4; ++i)
        outline.pieces.push_back({corners[i], corners[(i + 1) % 4], 0});
    outline.filled = true;
    return true;
}

double distanceToOutline(const PlanOutline& outline, const Point2d& point) {
    if (outline.filled && point.x >= outline.min.x && point.x <= outline.max.x && point.y >= outline.min.y &&
        point.y <= outline.max.y)
        return 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const PlanPiece& piece : outline.pieces)
        nearest = std::min(nearest, distanceToPiece(piece, point));
    return nearest;
}

} // namespace cad
