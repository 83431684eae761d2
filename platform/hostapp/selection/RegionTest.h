#pragma once
// Window and crossing tests of entities against a region: a polygon in plan (world XY), given by
// its corners in order (a window's rectangle is a polygon of four). Boundaries count as inside.
//   inside (window selections): the entity's extents box lies in the region, and no edge of the
//     region passes through the box;
//   crossing (crossing selections): the entity lies inside, or its outline (see PlanOutline.h)
//     meets the region: a piece has an end in the region or meets one of its edges, or, for a
//     filled box, the region lies in the box.
// A fence is an open line through points in plan: it meets an entity when one of its segments
// meets a piece of the entity's outline, or, for a filled box, starts inside the box.

#include "hostapp/editor/PlanOutline.h"

namespace cad {

bool outlineInside(const PlanOutline& outline, const PlanPolygon& region);
bool outlineCrosses(const PlanOutline& outline, const PlanPolygon& region);
bool outlineMeetsFence(const PlanOutline& outline, const PlanPolygon& fence);

} // namespace cad
