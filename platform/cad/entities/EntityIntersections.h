#pragma once
// Where two entities meet: the points where their curves cross or touch, in space or as projected
// onto a plane, with either entity optionally extended beyond its ends.

#include "cad/Entity.h"
#include "geom/Plane.h"
#include "geom/Point3d.h"

#include <vector>

namespace cad {

// Asks `self` where it meets `other` (Entity::intersectWith): the points taken on `self`, each
// once, in the order of the pieces of `self` and then of `other`. Lines, circles, arcs and
// lightweight and 2-D polylines with their arc segments take part, and whatever a class derived
// from an entity kind makes of it; NotApplicable, with nothing added, when either entity has no
// curves. With a projection plane both entities are projected onto it along its normal first;
// NotImplemented when that would turn an arc into an ellipse, InvalidInput for a plane without a
// normal.
Status intersectWith(const Entity& self, const Entity& other, Intersect mode,
                     std::vector<geom::Point3d>& points, const geom::Plane* projection = nullptr);

} // namespace cad
