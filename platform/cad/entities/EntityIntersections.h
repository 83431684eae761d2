#pragma once
// Where two entities meet: the points where their curves cross or touch, in space or as projected
// onto a plane, with either entity optionally extended beyond its ends.

#include "cad/Status.h"
#include "geom/Plane.h"
#include "geom/Point3d.h"

#include <vector>

namespace cad {

class Entity;

// Which operands an intersection extends: a line becomes its whole line, an arc its circle, an
// open polyline's first and last segments their whole lines or circles.
enum class Intersect { OnBothOperands = 0, ExtendThis = 1, ExtendArgument = 2, ExtendBoth = 3 };

// Appends to `points` the points where `self` meets `other`, taken on `self`, each point once, in
// the order of the pieces of `self` and then of `other`. Lines, circles, arcs and lightweight
// polylines with their arc segments (classes derived from them too) take part; NotApplicable, with
// nothing added, when either entity is of another kind. With a projection plane both entities are
// projected onto it along its normal first; NotImplemented when that would turn an arc into an
// ellipse, InvalidInput for a plane without a normal.
Status intersectWith(const Entity& self, const Entity& other, Intersect mode,
                     std::vector<geom::Point3d>& points, const geom::Plane* projection = nullptr);

} // namespace cad
