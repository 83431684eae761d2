#pragma once
// The plane an entity lies in: the plane of its normal for the flat kinds, a plane that holds it
// for a line.

#include "cad/Entity.h"
#include "geom/Plane.h"

namespace cad {

// Circles, arcs, polylines, points, texts, multi-line texts and block references are planar: the
// plane through their defining point with their normal. A line is linear: the plane through its
// start with its normal when the normal stands square to it, else the plane that holds the line
// and the normal. NotApplicable, with the outputs untouched, for other kinds and for a line of no
// length. Asks the entity (Entity::getPlane), so a class derived from a kind can answer otherwise.
Status getPlane(const Entity& entity, geom::Plane& plane, Planarity& planarity);

} // namespace cad
