#pragma once
// An affine transformation of space as a 4x4 matrix, row-major, acting on column vectors: a point p
// goes to entry * (p, 1), so the translation sits in the last column. Default-constructed it is the
// identity. Composition reads right to left: (a * b) applied to p is a applied to (b applied to p).

#include "geom/Point3d.h"
#include "geom/Tolerance.h"
#include "geom/Vector3d.h"

namespace geom {

class Plane;

struct Matrix3d {
    double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix3d translation(const Vector3d& offset);
    // Counter-clockwise by angle around axis (seen from its tip) through center. A zero axis gives
    // the identity.
    static Matrix3d rotation(double angle, const Vector3d& axis, const Point3d& center);
    static Matrix3d scaling(double factor, const Point3d& center);
    // Reflection in a plane; an invalid plane (zero normal) gives the identity.
    static Matrix3d mirroring(const Plane& plane);
    // Reflection through a point.
    static Matrix3d mirroring(const Point3d& center);
    // Plan mirror about the line through a and b: reflection in the vertical plane through them, so
    // z is kept. When a and b coincide in plan there is no line, and the result is the identity.
    static Matrix3d mirroringLine(const Point3d& a, const Point3d& b);
    // Takes coordinates in the "from" system to the same coordinates in the "to" system.
    static Matrix3d alignCoordSys(const Point3d& fromOrigin, const Vector3d& fromX, const Vector3d& fromY,
                                  const Vector3d& fromZ, const Point3d& toOrigin, const Vector3d& toX,
                                  const Vector3d& toY, const Vector3d& toZ);
    // Places the world in the given system: world (1,0,0) goes to origin + xAxis, and so on.
    static Matrix3d coordSystem(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis,
                                const Vector3d& zAxis);
    // The rotation between world coordinates and those of a plane with this normal, whose axes the
    // arbitrary-axis rule picks (Vector3d::perpVector gives the X axis, Y = normal x X). A zero normal
    // gives the identity.
    static Matrix3d planeToWorld(const Vector3d& normal);
    static Matrix3d worldToPlane(const Vector3d& normal);

    Matrix3d operator*(const Matrix3d& m) const;
    // A singular matrix has no inverse; for one the identity is returned, so check isSingular() first
    // where that can happen (a block inserted at zero scale).
    Matrix3d inverse() const;
    double det() const;
    Matrix3d transpose() const;
    // Singular when the determinant vanishes relative to the matrix's scale, so that a transform that
    // merely shrinks (millimetres to kilometres) still counts as invertible.
    bool isSingular(const Tolerance& tol = Tolerance::global()) const;
    // The largest factor by which the transform stretches a coordinate axis.
    double scale() const;
    // True for rotations, reflections and uniform scalings (in any combination, plus translation).
    bool isUniScaledOrtho(const Tolerance& tol = Tolerance::global()) const;
    bool isMirroring() const { return det() < 0; }
    void getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis, Vector3d& zAxis) const;

    bool operator==(const Matrix3d&) const = default;
    // The linear part compares column by column as vectors, the translation as a point.
    bool isEqualTo(const Matrix3d& m, const Tolerance& tol = Tolerance::global()) const;
};

} // namespace geom
