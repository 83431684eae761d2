#pragma once
// A new anonymous block definition in the working database holding given entities.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <vector>

namespace cad {
class Arc;
class BlockReference;
class Polyline;
class Text;
} // namespace cad

namespace pardel {

// Adds a block definition named "*U" (the table numbers it) with the origin given to the working
// database's block table, and appends every entity of the four lists to it in that order, closing
// each. The definition takes the entities: one it cannot take is deleted. Returns the definition's
// id, or a null id (every entity deleted) when there is no working database or the block cannot be
// made.
cad::ObjectId MakeAnonymousBlock(const geom::Point3d& origin, const std::vector<cad::BlockReference*>& blocks,
                                 const std::vector<cad::Polyline*>& polylines,
                                 const std::vector<cad::Text*>& texts, const std::vector<cad::Arc*>& arcs);

} // namespace pardel
