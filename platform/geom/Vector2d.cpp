/*
 * Plane vectors: tolerant comparisons on unit vectors, angles, rotation, and transforms through
 * the matrix's linear part only.
 */
#include "geom/Vector2d.h"

#include "geom/Angles.h"
#include "geom/Matrix3d.h"

namespace geom {

bool Vector2d::isEqualTo(const Vector2d& v, const Tolerance& tol) const {
    return (*this - v).length() <= tol.equalVector;
}

Vector2d Vector2d::normal(const Tolerance& tol) const {
    // A vector within equalVector of zero yields the zero vector rather than one divided by a
    // near-zero length.
    return isZeroLength(tol) ? Vector2d{} : *this / length();
}

Vector2d& Vector2d::normalize(const Tolerance& tol) {
    return *this = normal(tol);
}

double Vector2d::angle() const {
    return normalizeAngle(std::atan2(y, x));
}

double Vector2d::angleTo(const Vector2d& v) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the dot product does not.
    return std::atan2(std::abs(crossProduct(v)), dotProduct(v));
}

bool Vector2d::isZeroLength(const Tolerance& tol) const {
    return length() <= tol.equalVector;
}

bool Vector2d::isParallelTo(const Vector2d& v, const Tolerance& tol) const {
    // A zero-length vector counts as neither parallel nor perpendicular to anything.
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    // On unit vectors the cross product is the sine of the angle between them: (2,0) and (-3,0)
    // give 0 and are parallel, but since their dot product is -6 they are not codirectional.
    return std::abs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector;
}

bool Vector2d::isCodirectionalTo(const Vector2d& v, const Tolerance& tol) const {
    return isParallelTo(v, tol) && dotProduct(v) > 0;
}

bool Vector2d::isPerpendicularTo(const Vector2d& v, const Tolerance& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::abs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector;
}

Vector2d& Vector2d::rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    // Counter-clockwise by angle.
    return *this = {c * x - s * y, s * x + c * y};
}

Vector2d& Vector2d::transformBy(const Matrix3d& m) {
    const auto& e = m.entry;
    // The translation column is ignored, because a vector has no position.
    return *this = {e[0][0] * x + e[0][1] * y, e[1][0] * x + e[1][1] * y};
}

Vector2d Vector2d::transformedBy(const Matrix3d& m) const {
    return Vector2d{*this}.transformBy(m);
}

} // namespace geom
