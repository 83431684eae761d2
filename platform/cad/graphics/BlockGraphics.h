#pragma once
// What references show of a block's own entities (attributes and clipping aside), drawn once in
// the block's coordinates and kept with the block, so that measuring many references to it costs
// a transform of its graphics each, not a drawing of its entities. The plain references among its
// entities are kept as their own blocks' graphics, placed: a block nested in many others is drawn
// once, and what is kept grows with the blocks, not with all they show.

#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "shared/RecordedGraphics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cad {

struct BlockGraphics {
    // The drawing's definition stamp when the block was drawn (Database::definitionStamp): the
    // graphics hold while it stays.
    std::uint64_t stamp = 0;
    shared::RecordedGraphics graphics;
    // A cell of a reference among the block's entities: its block's graphics and their placement in
    // this block.
    struct Nested {
        std::shared_ptr<const BlockGraphics> graphics;
        geom::Matrix3d placement;
    };
    std::vector<Nested> nested;
    // The box of the graphics and of the nested ones placed.
    geom::Extents3d extents;
    // Whether drawing the block left out no block for being inside it: the graphics are then what
    // any drawing of the block shows, wherever it is nested, and not only one entering it first.
    bool inAnyDrawing = true;

    // The box of the graphics placed by the transform: where it keeps the axes to themselves (a
    // reference turned by a multiple of a right angle, mirrored or scaled) the box transformed,
    // else the box of each primitive placed, and of each nested one under its placement.
    geom::Extents3d extentsUnder(const geom::Matrix3d& xform) const;
};

} // namespace cad
