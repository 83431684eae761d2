#pragma once
// Boxes that reach to infinity: the extents of what runs on without end (a ray, a construction line)
// reach infinity along each axis it is not square to. What needs a place (a zoom's window, a pick's
// point, a transform's range check) takes the part of such a box that has one.

#include "geom/Extents3d.h"

#include <cmath>

namespace geom {

inline bool isFinite(const Extents3d& box) {
    const Point3d& low = box.minPoint;
    const Point3d& high = box.maxPoint;
    return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(low.z) && std::isfinite(high.x) &&
           std::isfinite(high.y) && std::isfinite(high.z);
}

// The box with each endless side moved to the other side of its axis, or to 0 where both are
// endless: the finite coordinates the box gives.
inline Extents3d finitePart(const Extents3d& box) {
    if (!box.isValid())
        return box;
    const auto side = [](double own, double other) {
        return std::isfinite(own) ? own : std::isfinite(other) ? other : 0.0;
    };
    const Point3d& low = box.minPoint;
    const Point3d& high = box.maxPoint;
    return {{side(low.x, high.x), side(low.y, high.y), side(low.z, high.z)},
            {side(high.x, low.x), side(high.y, low.y), side(high.z, low.z)}};
}

} // namespace geom
