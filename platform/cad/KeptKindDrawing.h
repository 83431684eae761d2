#pragma once
// The drawing functions of kept kinds that live in files of their own, for the table of
// PlaceholderGeometry.cpp: each draws the kept items of a record of its kind in world coordinates,
// and gives false, with nothing drawn, for items that do not make the kind's geometry.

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

} // namespace cad
