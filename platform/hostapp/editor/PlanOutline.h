#pragma once
// An entity as picks and windows see it in plan (world XY, heights ignored): what it draws. An
// entity with curves (lines, arcs, circles, lightweight and 2-D polylines with their arc segments,
// and whatever a class derived from them gives) is traced along them, and where its extents reach
// beyond them (a wide polyline's band) the areas its drawing fills count too; any other entity as
// its drawing runs: lines and arcs traced, texts as the cells of their characters and filled
// polygons as filled areas, a block reference as what its block draws where the reference places
// it (a drawing frame by its lines and texts, not the inside of its box). An entity that draws
// nothing is taken as the filled box of its extents. Pieces are traced when first asked for, so
// that a window that holds an entity's box, or misses it, decides without them.

#include "hostapp/editor/PickGeometry.h"

#include <optional>

namespace cad {

class Entity;

class PlanOutline {
public:
    // The outline of an entity whose extents box in plan is known; the entity must stay open while
    // the outline is used.
    PlanOutline(const Entity& entity, const geom::Point2d& min, const geom::Point2d& max);

    // The entity's extents in plan.
    const geom::Point2d& min() const { return m_min; }
    const geom::Point2d& max() const { return m_max; }
    // The pieces along what the entity draws, the edges of its areas among them.
    const std::vector<PlanPiece>& pieces() const;
    // The filled areas: points inside them lie on the entity.
    const std::vector<PlanPolygon>& areas() const;

private:
    void trace() const;

    const Entity* m_entity;
    geom::Point2d m_min;
    geom::Point2d m_max;
    mutable bool m_traced = false;
    mutable std::vector<PlanPiece> m_pieces;
    mutable std::vector<PlanPolygon> m_areas;
};

// The entity's outline as its extents place it; none when it has no extents (nothing to see).
std::optional<PlanOutline> planOutlineOf(const Entity& entity);

// The distance from the point to the entity: to its pieces, and 0 inside an area.
double distanceToOutline(const PlanOutline& outline, const geom::Point2d& point);

} // namespace cad
