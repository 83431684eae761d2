#pragma once
// What another program's leader (a LEADER record kept as a placeholder) draws: its path through its
// vertices (straight segments, or the cubic spline through them with the end segments' directions),
// its hook line beside a text annotation, and its arrowhead at its first vertex, sized and chosen by
// its dimension style and the overrides its extended data gives.

#include "cad/PlaceholderGeometry.h"

namespace cad {

// Draws the kept items of a LEADER in world coordinates: 3 the dimension style, 71 whether it has an
// arrowhead, 72 its path (0 straight, 1 a spline), 73 its annotation (0 a text), 74 and 75 its hook
// line's direction and whether it has one, 41 the text's width, 10 the vertices, 211 the direction
// of the hook line. False, with nothing drawn, for fewer than two vertices.
bool drawLeader(const ResBuf* items, const KeptKindContext& context, WorldGeometry& geometry);

} // namespace cad
