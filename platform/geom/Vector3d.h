#pragma once
// A direction with a length in space: Vector3d{1, 2, 3}. `==` compares exactly; `isEqualTo` is the
// tolerant comparison the drawing code uses.

#include "geom/Tolerance.h"

#include <cmath>

namespace geom {

struct Point3d;
struct Matrix3d;

struct Vector3d {
    double x = 0, y = 0, z = 0;

    static const Vector3d kXAxis;
    static const Vector3d kYAxis;
    static const Vector3d kZAxis;

    bool operator==(const Vector3d&) const = default;
    // Equal when the difference is no longer than tol.equalVector.
    bool isEqualTo(const Vector3d& v, const Tolerance& tol = Tolerance::global()) const;

    constexpr double lengthSqrd() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSqrd()); }
    constexpr double dotProduct(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vector3d crossProduct(const Vector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    // The unit vector in this direction; a vector of zero length (within tol) gives the zero vector.
    Vector3d normal(const Tolerance& tol = Tolerance::global()) const;
    Vector3d& normalize(const Tolerance& tol = Tolerance::global());

    // The angle between the two vectors, in [0, pi].
    double angleTo(const Vector3d& v) const;
    // The angle from this vector to v in [0, 2pi): angleTo(v) when turning from this to v is
    // counter-clockwise seen from the tip of reference, otherwise 2pi minus it.
    double angleTo(const Vector3d& v, const Vector3d& reference) const;

    bool isZeroLength(const Tolerance& tol = Tolerance::global()) const;
    // Zero-length vectors have no direction: they are neither parallel nor perpendicular to anything.
    bool isParallelTo(const Vector3d& v, const Tolerance& tol = Tolerance::global()) const;
    bool isCodirectionalTo(const Vector3d& v, const Tolerance& tol = Tolerance::global()) const;
    bool isPerpendicularTo(const Vector3d& v, const Tolerance& tol = Tolerance::global()) const;

    // A vector of the same length perpendicular to this one: the X axis the arbitrary-axis rule gives
    // a plane with this normal (see Matrix3d::planeToWorld). The zero vector stays zero.
    Vector3d perpVector() const;

    // Turns counter-clockwise by angle around axis (seen from its tip); a zero axis leaves it alone.
    Vector3d& rotateBy(double angle, const Vector3d& axis);
    // Vectors take the matrix's linear part only: translation does not move a direction.
    Vector3d& transformBy(const Matrix3d& m);
    Vector3d transformedBy(const Matrix3d& m) const;

    constexpr Point3d asPoint() const; // defined in Point3d.h, where Point3d is complete

    constexpr Vector3d operator-() const { return {-x, -y, -z}; }
    constexpr Vector3d& operator+=(const Vector3d& v) {
        x += v.x, y += v.y, z += v.z;
        return *this;
    }
    constexpr Vector3d& operator-=(const Vector3d& v) {
        x -= v.x, y -= v.y, z -= v.z;
        return *this;
    }
    constexpr Vector3d& operator*=(double s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vector3d& operator/=(double s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
};

inline constexpr Vector3d Vector3d::kXAxis{1, 0, 0};
inline constexpr Vector3d Vector3d::kYAxis{0, 1, 0};
inline constexpr Vector3d Vector3d::kZAxis{0, 0, 1};

constexpr Vector3d operator+(Vector3d a, const Vector3d& b) {
    return a += b;
}
constexpr Vector3d operator-(Vector3d a, const Vector3d& b) {
    return a -= b;
}
constexpr Vector3d operator*(Vector3d v, double s) {
    return v *= s;
}
constexpr Vector3d operator*(double s, Vector3d v) {
    return v *= s;
}
constexpr Vector3d operator/(Vector3d v, double s) {
    return v /= s;
}

} // namespace geom
