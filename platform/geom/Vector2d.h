#pragma once
// A direction with a length in the plane: Vector2d{1, 2}. `==` compares exactly; `isEqualTo` is the
// tolerant comparison the drawing code uses.

#include "geom/Tolerance.h"

#include <cmath>

namespace geom {

struct Point2d;
struct Matrix3d;

struct Vector2d {
    double x = 0, y = 0;

    static const Vector2d kXAxis;
    static const Vector2d kYAxis;

    bool operator==(const Vector2d&) const = default;
    // Equal when the difference is no longer than tol.equalVector.
    bool isEqualTo(const Vector2d& v, const Tolerance& tol = Tolerance::global()) const;

    constexpr double lengthSqrd() const { return x * x + y * y; }
    double length() const { return std::sqrt(lengthSqrd()); }
    constexpr double dotProduct(const Vector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3-D cross product: positive when v lies counter-clockwise of this.
    constexpr double crossProduct(const Vector2d& v) const { return x * v.y - y * v.x; }

    // The unit vector in this direction; a vector of zero length (within tol) gives the zero vector.
    Vector2d normal(const Tolerance& tol = Tolerance::global()) const;
    Vector2d& normalize(const Tolerance& tol = Tolerance::global());

    // The direction measured from the X axis, in [0, 2pi).
    double angle() const;
    // The angle between the two vectors, in [0, pi].
    double angleTo(const Vector2d& v) const;

    bool isZeroLength(const Tolerance& tol = Tolerance::global()) const;
    // Zero-length vectors have no direction: they are neither parallel nor perpendicular to anything.
    bool isParallelTo(const Vector2d& v, const Tolerance& tol = Tolerance::global()) const;
    bool isCodirectionalTo(const Vector2d& v, const Tolerance& tol = Tolerance::global()) const;
    bool isPerpendicularTo(const Vector2d& v, const Tolerance& tol = Tolerance::global()) const;

    // This vector turned a quarter counter-clockwise.
    constexpr Vector2d perpVector() const { return {-y, x}; }

    // Turns counter-clockwise by angle.
    Vector2d& rotateBy(double angle);
    // Applies the matrix in the XY plane, linear part only: translation does not move a direction.
    Vector2d& transformBy(const Matrix3d& m);
    Vector2d transformedBy(const Matrix3d& m) const;

    constexpr Point2d asPoint() const; // defined in Point2d.h, where Point2d is complete

    constexpr Vector2d operator-() const { return {-x, -y}; }
    constexpr Vector2d& operator+=(const Vector2d& v) {
        x += v.x, y += v.y;
        return *this;
    }
    constexpr Vector2d& operator-=(const Vector2d& v) {
        x -= v.x, y -= v.y;
        return *this;
    }
    constexpr Vector2d& operator*=(double s) {
        x *= s, y *= s;
        return *this;
    }
    constexpr Vector2d& operator/=(double s) {
        x /= s, y /= s;
        return *this;
    }
};

inline constexpr Vector2d Vector2d::kXAxis{1, 0};
inline constexpr Vector2d Vector2d::kYAxis{0, 1};

constexpr Vector2d operator+(Vector2d a, const Vector2d& b) {
    return a += b;
}
constexpr Vector2d operator-(Vector2d a, const Vector2d& b) {
    return a -= b;
}
constexpr Vector2d operator*(Vector2d v, double s) {
    return v *= s;
}
constexpr Vector2d operator*(double s, Vector2d v) {
    return v *= s;
}
constexpr Vector2d operator/(Vector2d v, double s) {
    return v /= s;
}

} // namespace geom
