#pragma once
// The affine map from world coordinates (in plan) to a sheet's device coordinates, whose y axis
// runs down the sheet, for a placement of a window.

#include "gfx/Sheet.h"

#include <optional>

namespace gfx {

struct SheetMapping {
    // device x = xx * x + xy * y + x0, device y = yx * x + yy * y + y0
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
    // Device units per drawing unit.
    double scale = 1;
    // The window on the sheet: its smallest and largest device coordinates.
    geom::Point2d clipMin;
    geom::Point2d clipMax;

    geom::Point2d apply(const geom::Point2d& world) const {
        return {xx * world.x + xy * world.y + x0, yx * world.x + yy * world.y + y0};
    }
};

// Nothing for a window without width or height, a sheet without size, or a scale that is not
// positive.
std::optional<SheetMapping> mapWindow(const Sheet& sheet, const Placement& placement);

} // namespace gfx
