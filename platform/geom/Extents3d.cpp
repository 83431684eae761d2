/*
 * Keeps an axis-aligned box as a min and a max corner. A box whose min passes its max on some axis
 * counts as empty: addExt skips such a box, and transformBy, expandBy, contains, intersects and
 * center test for it first.
 */
#include "geom/Extents3d.h"

#include "geom/Matrix3d.h"

#include <algorithm>

namespace geom {

bool Extents3d::isValid() const {
    return minPoint.x <= maxPoint.x && minPoint.y <= maxPoint.y && minPoint.z <= maxPoint.z;
}

Extents3d& Extents3d::addPoint(const Point3d& p) {
    minPoint = {std::min(minPoint.x, p.x), std::min(minPoint.y, p.y), std::min(minPoint.z, p.z)};
    maxPoint = {std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y), std::max(maxPoint.z, p.z)};
    return *this;
}

Extents3d& Extents3d::addExt(const Extents3d& other) {
    if (other.isValid())
        addPoint(other.minPoint).addPoint(other.maxPoint);
    return *this;
}

Extents3d& Extents3d::transformBy(const Matrix3d& m) {
    if (!isValid())
        return *this;
    Extents3d result;
    // Boxes all eight corners again after transforming them, so a rotated box comes out larger: a
    // unit square turned 45 degrees becomes about 1.414 wide.
    for (int corner = 0; corner < 8; ++corner) {
        const Point3d p{(corner & 1) ? maxPoint.x : minPoint.x, (corner & 2) ? maxPoint.y : minPoint.y,
                        (corner & 4) ? maxPoint.z : minPoint.z};
        result.addPoint(p.transformedBy(m));
    }
    return *this = result;
}

Extents3d& Extents3d::expandBy(const Vector3d& v) {
    if (!isValid())
        return *this;
    (v.x > 0 ? maxPoint.x : minPoint.x) += v.x;
    (v.y > 0 ? maxPoint.y : minPoint.y) += v.y;
    (v.z > 0 ? maxPoint.z : minPoint.z) += v.z;
    return *this;
}

bool Extents3d::contains(const Point3d& p, const Tolerance& tol) const {
    // Each face is widened by equalPoint, so a point just outside within that tolerance still
    // counts as inside.
    const double e = tol.equalPoint;
    return isValid() && p.x >= minPoint.x - e && p.x <= maxPoint.x + e && p.y >= minPoint.y - e &&
           p.y <= maxPoint.y + e && p.z >= minPoint.z - e && p.z <= maxPoint.z + e;
}

bool Extents3d::intersects(const Extents3d& other, const Tolerance& tol) const {
    const double e = tol.equalPoint;
    return isValid() && other.isValid() && other.minPoint.x <= maxPoint.x + e &&
           other.maxPoint.x >= minPoint.x - e && other.minPoint.y <= maxPoint.y + e &&
           other.maxPoint.y >= minPoint.y - e && other.minPoint.z <= maxPoint.z + e &&
           other.maxPoint.z >= minPoint.z - e;
}

Point3d Extents3d::center() const {
    // An empty box has no center, so the origin is returned.
    if (!isValid())
        return Point3d::kOrigin;
    return minPoint + (maxPoint - minPoint) / 2;
}

} // namespace geom
