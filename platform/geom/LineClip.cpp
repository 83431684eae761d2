/*
 * Clips a line to a box by shrinking the interval from low to high against each axis's slab in
 * turn; if the interval is empty at the end, the line misses the box.
 */
#include "geom/LineClip.h"

#include <algorithm>

namespace geom {

std::optional<std::pair<double, double>> clipLineToBox(const Point2d& from, const Vector2d& along, double low,
                                                       double high, const Point2d& boxMin,
                                                       const Point2d& boxMax) {
    if (along.x == 0 && along.y == 0)
        return std::nullopt;
    const double starts[2] = {from.x, from.y};
    const double steps[2] = {along.x, along.y};
    const double mins[2] = {boxMin.x, boxMin.y};
    const double maxs[2] = {boxMax.x, boxMax.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A line with no step along this axis never crosses that axis's slab, so it lies wholly
        // inside it or wholly outside it.
        if (steps[axis] == 0) {
            if (starts[axis] < mins[axis] || starts[axis] > maxs[axis])
                return std::nullopt;
            continue;
        }
        const double enter = (mins[axis] - starts[axis]) / steps[axis];
        const double leave = (maxs[axis] - starts[axis]) / steps[axis];
        // Taking min and max orders the two crossings whatever the sign of the step: with from.x
        // 0, along.x -1 and x from 2 to 4, enter is -2 and leave is -4, so t stays within -4 to
        // -2.
        low = std::max(low, std::min(enter, leave));
        high = std::min(high, std::max(enter, leave));
    }
    if (low > high)
        return std::nullopt;
    return std::pair{low, high};
}

} // namespace geom
