/*
 * Builds, combines and inspects affine 4x4 matrices. The named constructors fill the linear 3x3
 * block, mostly through affine(), and put the translation in the last column. Inversion and the
 * determinant share one elimination routine. Singularity is judged against the cube of scale(),
 * the longest linear column, so it depends on shape rather than size.
 */
#include "geom/Matrix3d.h"

#include "geom/Plane.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace geom {

namespace {

Vector3d column(const Matrix3d& m, int c) {
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

void setColumn(Matrix3d& m, int c, const Vector3d& v) {
    m.entry[0][c] = v.x, m.entry[1][c] = v.y, m.entry[2][c] = v.z;
}

// A linear map v -> a*v + b*(u.v)*w plus a translation; covers reflections, rotations and scalings.
Matrix3d affine(double a, double b, const Vector3d& u, const Vector3d& w, const Vector3d& offset) {
    Matrix3d m;
    const double uu[3] = {u.x, u.y, u.z}, ww[3] = {w.x, w.y, w.z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.entry[r][c] = (r == c ? a : 0) + b * ww[r] * uu[c];
    setColumn(m, 3, offset);
    return m;
}

// Gauss-Jordan elimination with partial pivoting over all four rows, so any matrix, not only an
// affine one, gets its true determinant and inverse. Returns the determinant; fills `inverse` when
// given and the matrix is regular.
double eliminate(const Matrix3d& m, Matrix3d* inverse) {
    // inv starts as the identity, and every row operation on `a` is repeated on it, so it ends as
    // the inverse once `a` is reduced to the identity.
    Matrix3d a = m, inv;
    double det = 1;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a.entry[r][col]) > std::abs(a.entry[pivot][col]))
                pivot = r;
        // An exactly zero pivot column means the matrix is singular; the routine returns 0 and
        // leaves `inverse` unwritten.
        if (a.entry[pivot][col] == 0)
            return 0;
        if (pivot != col) {
            std::swap(a.entry[pivot], a.entry[col]);
            std::swap(inv.entry[pivot], inv.entry[col]);
            // Each row swap flips the determinant's sign, and each pivot divided out is multiplied
            // into it.
            det = -det;
        }
        const double p = a.entry[col][col];
        det *= p;
        for (int c = 0; c < 4; ++c)
            a.entry[col][c] /= p, inv.entry[col][c] /= p;
        for (int r = 0; r < 4; ++r) {
            const double f = a.entry[r][col];
            if (r == col || f == 0)
                continue;
            for (int c = 0; c < 4; ++c)
                a.entry[r][c] -= f * a.entry[col][c], inv.entry[r][c] -= f * inv.entry[col][c];
        }
    }
    if (inverse)
        *inverse = inv;
    return det;
}

// A determinant measured against the volume a cube of the matrix's own scale would have, so that
// shrinking or enlarging alone never makes a matrix count as singular.
bool isNegligibleDet(double det, double scale, const Tolerance& tol) {
    // For a uniform scaling by s the determinant is s cubed, so dividing the threshold by scale
    // cubed makes the test independent of size: a scaling by 1e-3 has det 1e-9 and scale 1e-3, and
    // it is not negligible.
    return std::abs(det) <= tol.equalVector * scale * scale * scale;
}

} // namespace

Matrix3d Matrix3d::translation(const Vector3d& offset) {
    Matrix3d m;
    setColumn(m, 3, offset);
    return m;
}

Matrix3d Matrix3d::rotation(double angle, const Vector3d& axis, const Point3d& center) {
    const double length = axis.length();
    // A zero axis has no direction to normalise and gives the identity.
    if (length == 0)
        return {};
    const Vector3d k = axis / length;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' formula: R = c*I + (1-c)*k*k^T + s*[k]x.
    Matrix3d m = affine(c, 1 - c, k, k, {});
    m.entry[0][1] -= s * k.z, m.entry[0][2] += s * k.y;
    m.entry[1][0] += s * k.z, m.entry[1][2] -= s * k.x;
    m.entry[2][0] -= s * k.y, m.entry[2][1] += s * k.x;
    // The translation column is still zero at this point, so this is center minus the rotated
    // center, and it keeps center fixed.
    setColumn(m, 3, center.asVector() - center.asVector().transformedBy(m));
    return m;
}

Matrix3d Matrix3d::scaling(double factor, const Point3d& center) {
    // p maps to factor p + (1 - factor) center, which keeps center fixed: with factor 2 and center
    // (1,0,0), the point (3,0,0) goes to (5,0,0).
    return affine(factor, 0, {}, {}, center.asVector() * (1 - factor));
}

Matrix3d Matrix3d::mirroring(const Plane& plane) {
    if (!plane.isValid())
        return {};
    const Vector3d n = plane.normal();
    // v maps to v - 2(n.v) n + 2(n.o) n with o the plane's origin: for the plane z = 5 with normal
    // +z, z 7 maps to 7 - 14 + 10 = 3.
    return affine(1, -2, n, n, n * (2 * n.dotProduct(plane.origin().asVector())));
}

Matrix3d Matrix3d::mirroring(const Point3d& center) {
    return affine(-1, 0, {}, {}, center.asVector() * 2);
}

Matrix3d Matrix3d::mirroringLine(const Point3d& a, const Point3d& b) {
    const Vector3d along{b.x - a.x, b.y - a.y, 0};
    if (along.lengthSqrd() == 0)
        return {};
    // along x Z is horizontal and square to the line in plan, so the mirror plane is vertical: for
    // a (0,0) and b (1,0) the normal is (0,-1,0), and y is negated.
    return mirroring(Plane{a, along.crossProduct(Vector3d::kZAxis)});
}

Matrix3d Matrix3d::alignCoordSys(const Point3d& fromOrigin, const Vector3d& fromX, const Vector3d& fromY,
                                 const Vector3d& fromZ, const Point3d& toOrigin, const Vector3d& toX,
                                 const Vector3d& toY, const Vector3d& toZ) {
    // The inverse takes world points into "from" coordinates, and coordSystem then places those
    // coordinates in the "to" system. A singular "from" frame inverts to the identity.
    return coordSystem(toOrigin, toX, toY, toZ) * coordSystem(fromOrigin, fromX, fromY, fromZ).inverse();
}

Matrix3d Matrix3d::coordSystem(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis,
                               const Vector3d& zAxis) {
    Matrix3d m;
    setColumn(m, 0, xAxis);
    setColumn(m, 1, yAxis);
    setColumn(m, 2, zAxis);
    setColumn(m, 3, origin.asVector());
    return m;
}

Matrix3d Matrix3d::planeToWorld(const Vector3d& normal) {
    const double length = normal.length();
    if (length == 0)
        return {};
    const Vector3d n = normal / length;
    const Vector3d xAxis = n.perpVector();
    const Vector3d yAxis = n.crossProduct(xAxis);
    // Only yAxis is normalised here.
    return coordSystem(Point3d::kOrigin, xAxis, yAxis / yAxis.length(), n);
}

Matrix3d Matrix3d::worldToPlane(const Vector3d& normal) {
    // The transpose stands in for the inverse of this rotation, whose translation column is zero.
    return planeToWorld(normal).transpose();
}

Matrix3d Matrix3d::operator*(const Matrix3d& m) const {
    Matrix3d product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += entry[r][k] * m.entry[k][c];
            product.entry[r][c] = sum;
        }
    return product;
}

Matrix3d Matrix3d::inverse() const {
    Matrix3d inv;
    const double det = eliminate(*this, &inv);
    // The identity is returned whenever the determinant is negligible for this scale, including
    // when elimination gave up with 0.
    return isNegligibleDet(det, scale(), Tolerance::global()) ? Matrix3d{} : inv;
}

double Matrix3d::det() const {
    return eliminate(*this, nullptr);
}

Matrix3d Matrix3d::transpose() const {
    Matrix3d t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.entry[r][c] = entry[c][r];
    return t;
}

bool Matrix3d::isSingular(const Tolerance& tol) const {
    return isNegligibleDet(det(), scale(), tol);
}

double Matrix3d::scale() const {
    return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

bool Matrix3d::isUniScaledOrtho(const Tolerance& tol) const {
    const double s = scale();
    // A zero scale means a collapsed linear part, which is not counted as a rotation or scaling.
    if (s == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        const Vector3d ci = column(*this, i);
        // Column lengths must agree with the largest to within equalVector times s, and dot
        // products must vanish to within equalVector times s squared, so the tolerances grow with
        // the scale.
        if (std::abs(ci.length() - s) > tol.equalVector * s)
            return false;
        for (int j = i + 1; j < 3; ++j)
            if (std::abs(ci.dotProduct(column(*this, j))) > tol.equalVector * s * s)
                return false;
    }
    return true;
}

void Matrix3d::getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis, Vector3d& zAxis) const {
    origin = column(*this, 3).asPoint();
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
}

bool Matrix3d::isEqualTo(const Matrix3d& m, const Tolerance& tol) const {
    // Linear columns and the bottom row use the vector tolerance; the translation is compared as a
    // point, with equalPoint.
    for (int c = 0; c < 3; ++c)
        if (!column(*this, c).isEqualTo(column(m, c), tol) ||
            std::abs(entry[3][c] - m.entry[3][c]) > tol.equalVector)
            return false;
    return column(*this, 3).asPoint().isEqualTo(column(m, 3).asPoint(), tol) &&
           std::abs(entry[3][3] - m.entry[3][3]) <= tol.equalVector;
}

} // namespace geom
