#pragma once
// The cubic B-spline through a file's fit points, as a spline given by fit points alone is drawn:
// global interpolation with chord-length parameters, the inner knots at those parameters, and the
// first derivatives at both ends fixed, which adds a control point next to each end.

#include "geom/BSpline.h"
#include "geom/Point3d.h"

#include <optional>
#include <vector>

namespace geom {

// The directions the curve leaves its first fit point and reaches its last one.
struct EndTangents {
    Vector3d start;
    Vector3d end;
};

// The curve through the fit points in order, consecutive repeats taken once. Each end derivative
// has the direction of the tangent given (both are needed, neither of zero length) or else one
// estimated from the three fit points at that end, and the length of the chords between the fit
// points added up. None for fewer than two distinct fit points or coordinates of no value.
std::optional<BSpline> interpolatingCubic(std::vector<Point3d> fitPoints,
                                          std::optional<EndTangents> tangents = std::nullopt);

} // namespace geom
