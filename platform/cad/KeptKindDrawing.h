#pragma once
// The drawing functions the rows of the kept kinds name (KeptKinds.h): each draws the kept items of
// a record of its kind in world coordinates, and gives false, with nothing drawn, for items that do
// not make the kind's geometry. Then where a kind drawn by a block of its own places that block.

#include "cad/PlaceholderGeometry.h"
#include "cad/ResBuf.h"
#include "geom/Matrix3d.h"

namespace cad {

class WorldGeometry;

// Points along a spline's curve (a spline's, a spline leader's path) per knot span: enough that the
// box of the points is the curve's within a small share of a span's size.
inline constexpr int kSplineSamplesPerSpan = 32;

// HATCH, ELLIPSE, SPLINE, TRACE and 3DFACE (PlaceholderGeometry.cpp).
bool drawHatch(const ResBuf* items, WorldGeometry& geometry);
bool drawEllipse(const ResBuf* items, WorldGeometry& geometry);
bool drawSpline(const ResBuf* items, WorldGeometry& geometry);
bool drawTrace(const ResBuf* items, WorldGeometry& geometry);
bool drawFace(const ResBuf* items, WorldGeometry& geometry);
// XLINE and RAY (KeptLineGeometry.cpp).
bool drawConstructionLine(const ResBuf* items, WorldGeometry& geometry);
bool drawRay(const ResBuf* items, WorldGeometry& geometry);
// IMAGE and WIPEOUT: their clipping boundary (KeptImageGeometry.cpp).
bool drawImage(const ResBuf* items, WorldGeometry& geometry);
// MLINE, through the MLINESTYLE its items reference (KeptMultilineGeometry.cpp).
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

// Where a dimension's block stands: where its graphics stand in the world, or moved to its group 12
// (the point a copy made by baseline or continued dimensioning gives) (BlockDrawnEntity.cpp).
geom::Matrix3d dimensionPlacement(const ResBuf* items);
// Where a table's block stands: as a block reference places its block, by its position (10, in
// the object coordinates of the normal), scale factors (41 to 43), rotation (50) and normal (210)
// (BlockDrawnEntity.cpp).
geom::Matrix3d tablePlacement(const ResBuf* items);

} // namespace cad
