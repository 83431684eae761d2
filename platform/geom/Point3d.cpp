/*
 * Space points compare by distance under equalPoint and transform through the matrix's top three
 * rows.
 */
#include "geom/Point3d.h"

#include "geom/Matrix3d.h"

namespace geom {

bool Point3d::isEqualTo(const Point3d& p, const Tolerance& tol) const {
    return distanceTo(p) <= tol.equalPoint;
}

double Point3d::distanceTo(const Point3d& p) const {
    return (*this - p).length();
}

Point3d& Point3d::transformBy(const Matrix3d& m) {
    const auto& e = m.entry;
    // The translation column is added and the bottom row is ignored, so no division by w is made.
    return *this = {e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3],
                    e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3],
                    e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3]};
}

Point3d Point3d::transformedBy(const Matrix3d& m) const {
    return Point3d{*this}.transformBy(m);
}

} // namespace geom
