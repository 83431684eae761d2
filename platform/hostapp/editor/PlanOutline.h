#pragma once
// An entity as picks and windows see it in plan (world XY, heights ignored), as the entity gives
// its extents and its curves. An entity with curves (lines, arcs, circles, lightweight and 2-D
// polylines with their arc segments, and whatever a class derived from them gives) is traced
// along them; every other entity (points, texts, block references, placeholders, ...) and one
// with an arc in a plane that is not parallel to XY is taken as the filled box of its extents.

#include "hostapp/editor/PickGeometry.h"

namespace cad {

class Entity;

struct PlanOutline {
    std::vector<PlanPiece> pieces;
    // True for an extents box: points inside it lie on the entity.
    bool filled = false;
    // The entity's extents in plan.
    geom::Point2d min;
    geom::Point2d max;
};

// False when the entity has no extents (nothing to see).
bool planOutlineOf(const Entity& entity, PlanOutline& outline);
// The outline of an entity whose extents box in plan is known already.
void planOutlineOf(const Entity& entity, const geom::Point2d& min, const geom::Point2d& max,
                   PlanOutline& outline);

// The distance from the point to the entity: to its pieces, and 0 inside a filled box.
double distanceToOutline(const PlanOutline& outline, const geom::Point2d& point);

} // namespace cad
