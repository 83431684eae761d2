/*
 * Plane points compare by distance under equalPoint and transform as points at z = 0.
 */
#include "geom/Point2d.h"

#include "geom/Matrix3d.h"

namespace geom {

bool Point2d::isEqualTo(const Point2d& p, const Tolerance& tol) const {
    return distanceTo(p) <= tol.equalPoint;
}

double Point2d::distanceTo(const Point2d& p) const {
    return (*this - p).length();
}

Point2d& Point2d::transformBy(const Matrix3d& m) {
    const auto& e = m.entry;
    // The z column is skipped because z is 0; the translation is added, and the bottom row is not
    // used.
    return *this = {e[0][0] * x + e[0][1] * y + e[0][3], e[1][0] * x + e[1][1] * y + e[1][3]};
}

Point2d Point2d::transformedBy(const Matrix3d& m) const {
    return Point2d{*this}.transformBy(m);
}

} // namespace geom
