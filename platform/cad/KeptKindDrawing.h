#pragma once
// The drawing functions of kept kinds that live in files of their own, for the table of
// PlaceholderGeometry.cpp: each draws the kept items of a record of its kind in world coordinates,
// and gives false, with nothing drawn, for items that do not make the kind's geometry.

#include "cad/PlaceholderGeometry.h"
#include "cad/ResBuf.h"

namespace cad {

class WorldGeometry;

// XLINE and RAY (KeptLineGeometry.cpp).
bool drawConstructionLine(const ResBuf* items, WorldGeometry& geometry);
bool drawRay(const ResBuf* items, WorldGeometry& geometry);
// IMAGE and WIPEOUT: their clipping boundary (KeptImageGeometry.cpp).
bool drawImage(const ResBuf* items, WorldGeometry& geometry);
// MLINE, through the MLINESTYLE it names (KeptMultilineGeometry.cpp).
bool drawMultiline(const ResBuf* items, WorldGeometry& geometry);
// MULTILEADER (KeptMultiLeaderGeometry.cpp).
bool drawMultiLeader(const ResBuf* items, WorldGeometry& geometry);
// LEADER (KeptLeaderGeometry.cpp): its path through its vertices (straight segments, or the cubic
// spline through them with the end segments' directions), its hook line beside a text annotation,
// and its arrowhead at its first vertex, sized and chosen by its dimension style and the overrides
// its extended data gives. Its items: 3 the dimension style, 71 whether it has an arrowhead, 72 its
// path (0 straight, 1 a spline), 73 its annotation (0 a text), 74 and 75 its hook line's direction
// and whether it has one, 41 the text's width, 10 the vertices, 211 the direction of the hook line.
// False, with nothing drawn, for fewer than two vertices.
bool drawLeader(const ResBuf* items, const KeptKindContext& context, WorldGeometry& geometry);

} // namespace cad
