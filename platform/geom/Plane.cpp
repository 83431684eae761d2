/*
 * Stores a plane as an origin and a normalised normal, so signed distances come straight from a
 * dot product. Projection, line intersection and coplanarity all build on signedDistanceTo, and
 * each check that needs a real normal tests isValid first.
 */
#include "geom/Plane.h"

#include <cmath>

namespace geom {

Plane::Plane(const Point3d& origin, const Vector3d& normal) : origin_(origin), normal_(normal.normal()) {}

Plane::Plane(const Point3d& p1, const Point3d& p2, const Point3d& p3)
    : Plane(p1, (p2 - p1).crossProduct(p3 - p1)) {}

double Plane::signedDistanceTo(const Point3d& p) const {
    return (p - origin_).dotProduct(normal_);
}

double Plane::distanceTo(const Point3d& p) const {
    return std::abs(signedDistanceTo(p));
}

Point3d Plane::closestPointTo(const Point3d& p) const {
    return p - normal_ * signedDistanceTo(p);
}

bool Plane::isOn(const Point3d& p, const Tolerance& tol) const {
    // An invalid plane has a zero normal, so every distance to it would be 0; the isValid test
    // stops it from containing every point.
    return isValid() && distanceTo(p) <= tol.equalPoint;
}

bool Plane::intersectWith(const Point3d& linePoint, const Vector3d& lineDir, Point3d& out,
                          const Tolerance& tol) const {
    if (!isValid() || lineDir.isZeroLength(tol) || lineDir.isPerpendicularTo(normal_, tol))
        return false;
    // t = -d / (dir.n): for the plane z = 0 and a line from (0,0,3) along (0,0,-2), t is 1.5 and
    // the result is the origin.
    out = linePoint + lineDir * (-signedDistanceTo(linePoint) / lineDir.dotProduct(normal_));
    return true;
}

bool Plane::projectAlong(const Point3d& p, const Vector3d& dir, Point3d& out, const Tolerance& tol) const {
    return intersectWith(p, dir, out, tol);
}

bool Plane::isParallelTo(const Plane& other, const Tolerance& tol) const {
    return normal_.isParallelTo(other.normal_, tol);
}

bool Plane::isCoplanarTo(const Plane& other, const Tolerance& tol) const {
    // Only the other plane's origin is tested, because once the normals are parallel, one shared
    // point puts the planes together.
    return isParallelTo(other, tol) && isOn(other.origin_, tol);
}

} // namespace geom
