#pragma once
// Which entities a user can point at, and which one a pick finds. Pickable are the entities of
// model space (the current space: the host runs in model space) of a drawing that are visible and
// lie on a layer that is neither off nor frozen. A pick at a point finds the pickable entity
// nearest to it within the pick aperture; among entities at the same distance the one drawn last
// (on top) wins. Entities are measured by what they draw (see PlanOutline.h): a block reference is
// found on its block's lines and texts, not anywhere inside its box.

#include "cad/Database.h"
#include "geom/Extents3d.h"
#include "geom/Point3d.h"
#include "hostapp/editor/PlanOutline.h"

#include <functional>

namespace cad {

class Entity;

// The pick aperture: how far, in drawing units measured in plan, a pick at a point reaches from it.
// Fixed, so that a script picks the same entity whatever the view; a pick the user makes with the
// mouse reaches over what the pixel under the cursor covers (pointerPickAperture, DrawingViews.h).
inline constexpr double kPickAperture = 1.0;

// Calls `visit` with every pickable entity of the drawing, open for read, in drawing order, with
// its plan outline. Entities without extents, and entities that do not open, are left out.
void visitPickableEntities(
    Database& db, const std::function<void(const Entity& entity, const PlanOutline& outline)>& visit);

// Like visitPickableEntities, for the pickable entities whose extents box in plan meets the box
// from `min` to `max`; the drawing's spatial index finds them (see SpatialIndex.h). When `wanted`
// is given, only the entities it takes are measured and visited: a selection's filter goes first,
// as it is cheaper than measuring an outline and turns most of a filtered selection's candidates away.
void visitPickableEntitiesNear(
    Database& db, const geom::Point2d& min, const geom::Point2d& max,
    const std::function<void(const Entity& entity, const PlanOutline& outline)>& visit,
    const std::function<bool(const Entity& entity)>& wanted = {});

// The extents of every pickable entity together, each as the drawing's spatial index has it measured
// (see SpatialIndex.h): no entity is measured again. Entities reaching to infinity (rays,
// construction lines, references to blocks holding them) are left out: they run across whatever
// the others fill. Invalid when no entity has extents.
geom::Extents3d pickableExtents(Database& db);

// The pickable entity nearest to the world point within the aperture (in drawing units, measured
// in plan); null when none is.
ObjectId pickEntityAt(Database& db, const geom::Point3d& worldPoint, double aperture = kPickAperture);

// The pickable entity of that handle; null when the handle names no pickable entity.
ObjectId pickableEntityOf(Database& db, Handle handle);

} // namespace cad
