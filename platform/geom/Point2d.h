#pragma once
// A position in the plane: Point2d{1, 2}. `==` compares exactly; `isEqualTo` is the tolerant
// comparison the drawing code uses.

#include "geom/Tolerance.h"
#include "geom/Vector2d.h"

namespace geom {

struct Point3d;
struct Matrix3d;

struct Point2d {
    double x = 0, y = 0;

    static const Point2d kOrigin;

    bool operator==(const Point2d&) const = default;
    // Equal when no farther apart than tol.equalPoint.
    bool isEqualTo(const Point2d& p, const Tolerance& tol = Tolerance::global()) const;

    double distanceTo(const Point2d& p) const;

    // Applies the matrix to the point lifted to z = 0 and drops z again.
    Point2d& transformBy(const Matrix3d& m);
    Point2d transformedBy(const Matrix3d& m) const;

    constexpr Point3d to3d(double z = 0) const; // defined in Point3d.h, where Point3d is complete
    constexpr Vector2d asVector() const { return {x, y}; }

    constexpr Point2d& operator+=(const Vector2d& v) {
        x += v.x, y += v.y;
        return *this;
    }
    constexpr Point2d& operator-=(const Vector2d& v) {
        x -= v.x, y -= v.y;
        return *this;
    }
};

inline constexpr Point2d Point2d::kOrigin{};

constexpr Vector2d operator-(const Point2d& a, const Point2d& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Point2d operator+(Point2d p, const Vector2d& v) {
    return p += v;
}
constexpr Point2d operator-(Point2d p, const Vector2d& v) {
    return p -= v;
}

constexpr Point2d Vector2d::asPoint() const {
    return {x, y};
}

} // namespace geom
