#include "hostapp/editor/PlanOutline.h"

#include "cad/Entity.h"
#include "cad/entities/CurvePieces.h"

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

// An arc piece as two plan pieces, so that no piece turns more than half a circle.
void addArcPieces(std::vector<PlanPiece>& pieces, const CurvePiece& arc, int side) {
    const double bulge = std::tan(arc.sweep / 8) * side;
    const Point2d a = arc.arcPointAt(0).convert2d();
    const Point2d m = arc.arcPointAt(arc.sweep / 2).convert2d();
    const Point2d b = arc.arcPointAt(arc.sweep).convert2d();
    pieces.push_back({a, m, bulge});
    pieces.push_back({m, b, bulge});
}

// The entity's curve pieces seen in plan; false for an entity without curves and for one with an
// arc not seen flat from above.
bool tracePieces(const Entity& entity, std::vector<PlanPiece>& pieces) {
    std::vector<CurvePiece> curves;
    if (!entity.getCurvePieces(false, curves) || curves.empty())
        return false;
    for (const CurvePiece& curve : curves) {
        if (curve.kind == CurvePiece::Kind::Segment) {
            pieces.push_back({curve.start.convert2d(), curve.end.convert2d(), 0});
            continue;
        }
        const int side = planSide(curve.normal);
        if (side == 0)
            return false;
        addArcPieces(pieces, curve, side);
    }
    return true;
}

} // namespace

bool planOutlineOf(const Entity& entity, PlanOutline& outline) {
    geom::Extents3d extents;
    if (entity.getGeomExtents(extents) != Status::Ok || !extents.isValid())
        return false;
    planOutlineOf(entity, extents.minPoint.convert2d(), extents.maxPoint.convert2d(), outline);
    return true;
}

void planOutlineOf(const Entity& entity, const Point2d& min, const Point2d& max, PlanOutline& outline) {
    outline = {};
    outline.min = min;
    outline.max = max;
    if (tracePieces(entity, outline.pieces))
        return;
    outline.pieces.clear();
    const Point2d corners[4] = {
        outline.min, {outline.max.x, outline.min.y}, outline.max, {outline.min.x, outline.max.y}};
    for (int i = 0; i < 4; ++i)
        outline.pieces.push_back({corners[i], corners[(i + 1) % 4], 0});
    outline.filled = true;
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
