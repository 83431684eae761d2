#include "cad/entities/NormalPlane.h"

#include "geom/Angles.h"

#include <algorithm>
#include <cmath>

namespace cad {

geom::Point3d objectToWorld(const geom::Vector3d& normal, const geom::Point3d& point) {
    return point.transformedBy(geom::Matrix3d::planeToWorld(normal));
}

geom::Point3d worldToObject(const geom::Vector3d& normal, const geom::Point3d& point) {
    return point.transformedBy(geom::Matrix3d::worldToPlane(normal));
}

geom::Vector3d planeDirection(const geom::Vector3d& normal, double angle) {
    // The plane of most entities is the world's: its axes are the world's, and the direction is the
    // one the matrix would give (adding zero turns a negative zero positive, as the matrix does).
    if (normal == geom::Vector3d::kZAxis)
        return {std::cos(angle), std::sin(angle) + 0.0, 0};
    return geom::Vector3d{std::cos(angle), std::sin(angle), 0}.transformBy(
        geom::Matrix3d::planeToWorld(normal));
}

double planeAngle(const geom::Vector3d& normal, const geom::Vector3d& direction) {
    const geom::Vector3d inPlane = direction.transformedBy(geom::Matrix3d::worldToPlane(normal));
    return geom::normalizeAngle(std::atan2(inPlane.y, inPlane.x));
}

double transformedPlaneAngle(const geom::Matrix3d& xform, const geom::Vector3d& normal, double angle,
                             const geom::Vector3d& newNormal) {
    return planeAngle(newNormal, planeDirection(normal, angle).transformBy(xform));
}

double sweepAngle(double start, double end) {
    const double sweep = geom::normalizeAngle(end - start);
    return sweep == 0 ? geom::kTwoPi : sweep;
}

int arcChordCount(double sweep) {
    constexpr double kDeviation = 1e-4;
    const double chordTurn = 2 * std::acos(1 - kDeviation);
    return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / chordTurn)), 1, 4096);
}

geom::Point3d arcPoint(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                       double angle) {
    return center + planeDirection(normal, angle) * radius;
}

void addArcExtents(geom::Extents3d& extents, const geom::Point3d& center, double radius,
                   const geom::Vector3d& normal, double start, double end) {
    const double sweep = sweepAngle(start, end);
    extents.addPoint(arcPoint(center, radius, normal, start));
    extents.addPoint(arcPoint(center, radius, normal, start + sweep));
    // Along a world axis the arc c + r (cos t U + sin t V) turns back where tan t = V_i / U_i.
    const geom::Vector3d u = planeDirection(normal, 0);
    const geom::Vector3d v = planeDirection(normal, geom::kPi / 2);
    const double axisU[3] = {u.x, u.y, u.z}, axisV[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
        if (axisU[i] == 0 && axisV[i] == 0)
            continue;
        const double turn = std::atan2(axisV[i], axisU[i]);
        for (double t : {turn, turn + geom::kPi})
            if (geom::normalizeAngle(t - start) <= sweep)
                extents.addPoint(arcPoint(center, radius, normal, t));
    }
}

void addPlaneBox(geom::Extents3d& extents, const geom::Point3d& origin, const geom::Vector3d& normal,
                 double rotation, const geom::Point2d& min, const geom::Point2d& max) {
    const geom::Vector3d xDir = planeDirection(normal, rotation);
    const geom::Vector3d yDir = planeDirection(normal, rotation + geom::kPi / 2);
    for (double x : {min.x, max.x})
        for (double y : {min.y, max.y})
            extents.addPoint(origin + xDir * x + yDir * y);
}

void addExtrusion(geom::Extents3d& extents, const geom::Vector3d& normal, double thickness) {
    if (thickness != 0 && extents.isValid())
        extents.expandBy(normal * thickness);
}

void transformExtrusion(const geom::Matrix3d& xform, geom::Vector3d& normal, double& thickness) {
    const geom::Vector3d moved = normal.transformedBy(xform);
    const double stretch = moved.length();
    if (stretch == 0)
        return;
    normal = moved / stretch;
    thickness *= stretch;
}

bool transformPlaneFrame(const geom::Matrix3d& xform, geom::Vector3d& normal, double& rotation,
                         double& thickness, FrameStretch& stretch) {
    const geom::Vector3d along = planeDirection(normal, rotation).transformBy(xform);
    const geom::Vector3d up = planeDirection(normal, rotation + geom::kPi / 2).transformBy(xform);
    stretch.along = along.length();
    stretch.up = up.length();
    if (stretch.along == 0 || stretch.up == 0)
        return false;
    transformExtrusion(xform, normal, thickness);
    // A reflection turns the frame over: it keeps its base line and up direction as the transform
    // gives them, so it stands on the other side of its plane and reads backwards seen from the
    // old side, as a mirror image does.
    if (along.crossProduct(up).dotProduct(normal) < 0) {
        normal = -normal;
        thickness = -thickness;
    }
    rotation = planeAngle(normal, along);
    return true;
}

} // namespace cad
