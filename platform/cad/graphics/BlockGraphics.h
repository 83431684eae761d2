#pragma once
// What references show of a block's own entities (attributes and clipping aside), drawn once in
// the block's coordinates and kept with the block, so that measuring many references to it costs
// a transform of its graphics each, not a drawing of its entities.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "shared/RecordedGraphics.h"

#include <cstdint>

namespace cad {

struct BlockGraphics {
    // The drawing's definition stamp when the block was drawn (Database::definitionStamp): the
    // graphics hold while it stays.
    std::uint64_t stamp = 0;
    shared::RecordedGraphics graphics;
    // The box of the graphics.
    geom::Extents3d extents;

    // The box of the graphics placed by the transform: where it keeps the axes to themselves (a
    // reference turned by a multiple of a right angle, mirrored or scaled) the box transformed,
    // else the box of each primitive placed.
    geom::Extents3d extentsUnder(const geom::Matrix3d& xform) const;
};

} // namespace cad
