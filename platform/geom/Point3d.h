#pragma once
// A position in space: Point3d{1, 2, 3}. `==` compares exactly; `isEqualTo` is the tolerant
// comparison the drawing code uses.

#include "geom/Point2d.h"
#include "geom/Tolerance.h"
#include "geom/Vector3d.h"

namespace geom {

struct Matrix3d;

struct Point3d {
    double x = 0, y = 0, z = 0;

    static const Point3d kOrigin;

    bool operator==(const Point3d&) const = default;
    // Equal when no farther apart than tol.equalPoint.
    bool isEqualTo(const Point3d& p, const Tolerance& tol = Tolerance::global()) const;

    double distanceTo(const Point3d& p) const;

    Point3d& transformBy(const Matrix3d& m);
    Point3d transformedBy(const Matrix3d& m) const;

    // Drops z: the point's position in plan.
    constexpr Point2d convert2d() const { return {x, y}; }
    constexpr Vector3d asVector() const { return {x, y, z}; }

    constexpr Point3d& operator+=(const Vector3d& v) {
        x += v.x, y += v.y, z += v.z;
        return *this;
    }
    constexpr Point3d& operator-=(const Vector3d& v) {
        x -= v.x, y -= v.y, z -= v.z;
        return *this;
    }
};

inline constexpr Point3d Point3d::kOrigin{};

constexpr Vector3d operator-(const Point3d& a, const Point3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Point3d operator+(Point3d p, const Vector3d& v) {
    return p += v;
}
constexpr Point3d operator-(Point3d p, const Vector3d& v) {
    return p -= v;
}

constexpr Point3d Vector3d::asPoint() const {
    return {x, y, z};
}
constexpr Point3d Point2d::to3d(double z) const {
    return {x, y, z};
}

} // namespace geom
