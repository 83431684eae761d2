#include "cad/graphics/BlockGraphics.h"

#include "cad/graphics/DrawnExtents.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// True when each axis goes onto an axis (within rounding): the transformed box is then the box of
// the transformed points.
bool keepsAxes(const geom::Matrix3d& xform) {
    for (int column = 0; column < 3; ++column) {
        double largest = 0;
        double sum = 0;
        for (int row = 0; row < 3; ++row) {
            const double size = std::abs(xform.entry[row][column]);
            largest = std::max(largest, size);
            sum += size;
        }
        if (sum - largest > 1e-12 * largest)
            return false;
    }
    return true;
}

} // namespace

geom::Extents3d BlockGraphics::extentsUnder(const geom::Matrix3d& xform) const {
    if (keepsAxes(xform))
        return geom::Extents3d(extents).transformBy(xform);
    geom::Extents3d placed = graphicsExtents(graphics, xform);
    for (const Nested& cell : nested)
        placed.addExt(cell.graphics->extentsUnder(xform * cell.placement));
    return placed;
}

} // namespace cad
