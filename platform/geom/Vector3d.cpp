/*
 * Implements the Vector3d operations that depend on tolerance, direction or a matrix. Zero-length
 * and equality tests compare a length against tol.equalVector. The parallel and perpendicular
 * tests first normalize both vectors, so lengths do not affect the outcome. rotateBy and
 * transformBy overwrite the vector in place, and transformedBy runs transformBy on a copy.
 */
#include "geom/Vector3d.h"

#include "geom/Angles.h"
#include "geom/Matrix3d.h"

namespace geom {

bool Vector3d::isEqualTo(const Vector3d& v, const Tolerance& tol) const {
    return (*this - v).length() <= tol.equalVector;
}

Vector3d Vector3d::normal(const Tolerance& tol) const {
    // Checking zero length within tol before dividing means a near-zero vector returns the zero
    // vector instead of a blown-up unit vector.
    return isZeroLength(tol) ? Vector3d{} : *this / length();
}

Vector3d& Vector3d::normalize(const Tolerance& tol) {
    return *this = normal(tol);
}

double Vector3d::angleTo(const Vector3d& v) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the dot product does not.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double Vector3d::angleTo(const Vector3d& v, const Vector3d& reference) const {
    const double angle = angleTo(v);
    // Example: this = X and v = Y give a cross product of Z. With reference Z the dot product is
    // 1, so the result is pi/2; with reference -Z it is 2pi - pi/2 = 3pi/2.
    return reference.dotProduct(crossProduct(v)) >= 0 ? angle : normalizeAngle(kTwoPi - angle);
}

bool Vector3d::isZeroLength(const Tolerance& tol) const {
    return length() <= tol.equalVector;
}

bool Vector3d::isParallelTo(const Vector3d& v, const Tolerance& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    // Both inputs have unit length here, so the cross-product length is the sine of the angle
    // between them: (1000, 0, 0) and (1, 0, 0) give the same answer.
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector;
}

bool Vector3d::isCodirectionalTo(const Vector3d& v, const Tolerance& tol) const {
    // Vectors pointing in opposite directions pass isParallelTo but fail here because their dot
    // product is negative.
    return isParallelTo(v, tol) && dotProduct(v) > 0;
}

bool Vector3d::isPerpendicularTo(const Vector3d& v, const Tolerance& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    // The dot product of unit vectors is the cosine of the angle, so the threshold applies to the
    // cosine and not to the lengths.
    return std::abs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector;
}

Vector3d Vector3d::perpVector() const {
    const double len = length();
    // The check is exact rather than tolerant, so a very short nonzero vector still gets a
    // perpendicular.
    if (len == 0)
        return {};
    const Vector3d n = *this / len;
    // The host's arbitrary-axis rule: near the Z axis cross with world Y, elsewhere with world Z.
    constexpr double kNearZ = 1.0 / 64;
    // Example: n = (0, 0, 1) is inside the cone, so the result is Y x Z = (1, 0, 0). n = (1, 0, 0)
    // is outside, so the result is Z x X = (0, 1, 0).
    const Vector3d axis =
        std::abs(n.x) < kNearZ && std::abs(n.y) < kNearZ ? kYAxis.crossProduct(n) : kZAxis.crossProduct(n);
    // The crossed axis has the length of the sine between n and the world axis, not 1, so it is
    // rescaled to the input's length.
    return axis * (len / axis.length());
}

Vector3d& Vector3d::rotateBy(double angle, const Vector3d& axis) {
    const double len = axis.length();
    if (len == 0)
        return *this;
    // The formula needs a unit axis, because a longer k would also stretch the result.
    const Vector3d k = axis / len;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' rotation formula.
    return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1 - c));
}

Vector3d& Vector3d::transformBy(const Matrix3d& m) {
    const auto& e = m.entry;
    // Only the 3x3 block of entry is read; the fourth column is never used.
    return *this = {e[0][0] * x + e[0][1] * y + e[0][2] * z, e[1][0] * x + e[1][1] * y + e[1][2] * z,
                    e[2][0] * x + e[2][1] * y + e[2][2] * z};
}

Vector3d Vector3d::transformedBy(const Matrix3d& m) const {
    return Vector3d{*this}.transformBy(m);
}

} // namespace geom
