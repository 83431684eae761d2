#pragma once
// An unbounded plane through a point with a unit normal. Default-constructed it is the world XY plane.
// A plane built from a zero normal or from three points on one line has no normal and is not valid:
// it contains no point and meets no line.

#include "geom/Point3d.h"
#include "geom/Tolerance.h"
#include "geom/Vector3d.h"

namespace geom {

class Plane {
public:
    static const Plane kXYPlane;

    constexpr Plane() = default;
    // The normal is stored normalised.
    Plane(const Point3d& origin, const Vector3d& normal);
    // The plane through three points, normal (p2 - p1) x (p3 - p1), origin p1.
    Plane(const Point3d& p1, const Point3d& p2, const Point3d& p3);

    constexpr const Point3d& origin() const { return origin_; }
    constexpr const Vector3d& normal() const { return normal_; }
    bool isValid() const { return normal_ != Vector3d{}; }

    // Positive on the side the normal points to.
    double signedDistanceTo(const Point3d& p) const;
    double distanceTo(const Point3d& p) const;
    // The foot of the perpendicular from p.
    Point3d closestPointTo(const Point3d& p) const;
    bool isOn(const Point3d& p, const Tolerance& tol = Tolerance::global()) const;

    // Where the line through linePoint along lineDir meets the plane; false when they are parallel
    // (or the direction is zero), leaving `out` untouched.
    bool intersectWith(const Point3d& linePoint, const Vector3d& lineDir, Point3d& out,
                       const Tolerance& tol = Tolerance::global()) const;
    // p moved along dir onto the plane; false when dir runs parallel to the plane.
    bool projectAlong(const Point3d& p, const Vector3d& dir, Point3d& out,
                      const Tolerance& tol = Tolerance::global()) const;

    bool isParallelTo(const Plane& other, const Tolerance& tol = Tolerance::global()) const;
    bool isCoplanarTo(const Plane& other, const Tolerance& tol = Tolerance::global()) const;

private:
    Point3d origin_;
    Vector3d normal_ = Vector3d::kZAxis;
};

inline constexpr Plane Plane::kXYPlane{};

} // namespace geom
