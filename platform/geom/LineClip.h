#pragma once
// Clipping a line to a box in the plane: the stretch of it that the box holds.

#include "geom/Point2d.h"
#include "geom/Vector2d.h"

#include <optional>
#include <utility>

namespace geom {

// The stretch of the points from + along t, t from `low` to `high` (either may be infinite), that
// lies in the box from boxMin to boxMax (its sides count): its least and greatest t. None when the
// line misses the box or `along` is zero.
std::optional<std::pair<double, double>> clipLineToBox(const Point2d& from, const Vector2d& along, double low,
                                                       double high, const Point2d& boxMin,
                                                       const Point2d& boxMax);

} // namespace geom
