#pragma once
// Window and crossing tests of entities against a region: a polygon in plan (world XY), given by
// its corners in order (a window's rectangle is a polygon of four). Boundaries count as inside.
// What an entity draws is what is tested (see PlanOutline.h):
//   inside (window selections): every piece of the entity's outline lies in the region;
//   crossing (crossing selections): the entity lies inside, or a piece of its outline meets the
//     region (has a point in it or meets one of its edges), or the region lies in a filled area.
// A fence is an open line through points in plan: it meets an entity when one of its segments
// meets a piece of the entity's outline, or it starts inside a filled area.
// A region that holds the entity's extents box, or misses it, decides without tracing the outline.

#include "hostapp/editor/PlanOutline.h"

namespace cad {

bool outlineInside(const PlanOutline& outline, const PlanPolygon& region);
bool outlineCrosses(const PlanOutline& outline, const PlanPolygon& region);
bool outlineMeetsFence(const PlanOutline& outline, const PlanPolygon& fence);

} // namespace cad
