/*
 * Implements the arc entity as a circle shape (centre, radius, thickness, normal) plus start and
 * end angles, which every setter normalizes. settleFields reruns the setters after a list has set
 * the fields. Drawing, extents, grips and snaps take the arc's span from the two angles.
 * transformBy and grip moves rewrite centre, radius and angles together, so the arc still runs
 * counter-clockwise from start to end.
 */
#include "cad/entities/Arc.h"

#include "cad/entities/CurveSnaps.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace cad {

CAD_RX_DEFINE(Arc, Curve, "ARC")

Arc::Arc(const geom::Point3d& center, double radius, double startAngle, double endAngle)
    : m_startAngle(geom::normalizeAngle(startAngle)), m_endAngle(geom::normalizeAngle(endAngle)) {
    m_shape.center = center;
    // Unlike setRadius, which refuses a negative radius, the constructor clamps it to 0.
    m_shape.radius = radius < 0 ? 0 : radius;
}

Status Arc::setCenter(const geom::Point3d& center) {
    return assign(m_shape.center, center);
}

Status Arc::setRadius(double radius) {
    // The third argument is the condition for accepting the value; 0 passes, so an arc of radius 0
    // can be set.
    return assign(m_shape.radius, radius, radius >= 0);
}

Status Arc::setStartAngle(double angle) {
    return assign(m_startAngle, geom::normalizeAngle(angle));
}

Status Arc::setEndAngle(double angle) {
    return assign(m_endAngle, geom::normalizeAngle(angle));
}

Status Arc::setThickness(double thickness) {
    return assign(m_shape.thickness, thickness);
}

Status Arc::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_shape.normal, normal);
}

Status Arc::settleFields() {
    // All four setters run, left to right, before firstFailure picks the first failure, so the
    // angles and normal are normalized even when the radius is refused.
    return firstFailure({setRadius(m_shape.radius), setStartAngle(m_startAngle), setEndAngle(m_endAngle),
                         setNormal(m_shape.normal)});
}

void Arc::fields(FieldVisitor& visitor) {
    m_shape.fields(visitor);
    visitor.subclass("AcDbArc");
    visitor.real(dxf::kAngle, m_startAngle);
    visitor.real(51, m_endAngle);
}

Status Arc::getGeomExtents(geom::Extents3d& extents) const {
    extents = m_shape.arcExtents(m_startAngle, m_endAngle);
    return Status::Ok;
}

bool Arc::worldDraw(WorldDraw* context) const {
    context->geometry().circularArc(m_shape.center, m_shape.radius, m_shape.normal,
                                    planeDirection(m_shape.normal, m_startAngle),
                                    sweepAngle(m_startAngle, m_endAngle));
    return true;
}

Status Arc::transformBy(const geom::Matrix3d& xform) {
    Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    // The angles are measured in the plane of the old normal, so that normal is saved before the
    // shape's transform replaces it.
    const geom::Vector3d oldNormal = m_shape.normal;
    status = m_shape.transformBy(xform);
    if (status != Status::Ok)
        return status;
    m_startAngle = transformedPlaneAngle(xform, oldNormal, m_startAngle, m_shape.normal);
    m_endAngle = transformedPlaneAngle(xform, oldNormal, m_endAngle, m_shape.normal);
    // A mirror turns the counter-clockwise run clockwise; swapping the ends restores it over the
    // same points.
    if (xform.isMirroring())
        std::swap(m_startAngle, m_endAngle);
    return Status::Ok;
}

namespace {

struct PlaneCircle {
    geom::Point2d center;
    double radius = 0;
};

// The circle through three points of a plane; nothing when they lie on one line.
std::optional<PlaneCircle> circleThrough(const geom::Point2d& a, const geom::Point2d& b,
                                         const geom::Point2d& c) {
    const geom::Vector2d ab = b - a;
    const geom::Vector2d ac = c - a;
    const double cross = ab.x * ac.y - ab.y * ac.x;
    const double size = std::max(ab.lengthSqrd(), ac.lengthSqrd());
    // The test is negated so that a NaN cross also counts as collinear, and the tolerance scales
    // with the longer side squared. Example a=(0,0), b=(1,1), c=(2,0): cross=-2 and the offset
    // below is (1,0), giving centre (1,0) and radius 1.
    if (!(std::abs(cross) > 1e-9 * size))
        return std::nullopt;
    const geom::Vector2d toCenter{(ac.y * ab.lengthSqrd() - ab.y * ac.lengthSqrd()) / (2 * cross),
                                  (ab.x * ac.lengthSqrd() - ac.x * ab.lengthSqrd()) / (2 * cross)};
    return PlaneCircle{a + toCenter, toCenter.length()};
}

} // namespace

Status Arc::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(startPoint());
    points.push_back(endPoint());
    // The grip order is fixed: 0 start, 1 end, 2 middle of the sweep, 3 centre.
    points.push_back(m_shape.pointAt(m_startAngle + sweepAngle(m_startAngle, m_endAngle) / 2));
    points.push_back(m_shape.center);
    return Status::Ok;
}

Status Arc::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, 4); status != Status::Ok)
        return status;
    // A listed centre moves the whole arc and wins over any other grips that are listed.
    if (listsGrip(indices, 3)) {
        m_shape.center += offset;
        return Status::Ok;
    }
    if (indices.empty())
        return Status::Ok;
    // Start, end and middle in the arc's plane, the listed ones moved.
    std::vector<geom::Point3d> grips;
    // Called non-virtually, so the first three grips are this class's start, end and middle even
    // in a subclass.
    Arc::getGripPoints(grips);
    const geom::Matrix3d toPlane = geom::Matrix3d::worldToPlane(m_shape.normal);
    // Only the offset's in-plane x and y are used; any part along the normal is dropped.
    const geom::Vector3d shift = offset.transformedBy(toPlane);
    geom::Point2d placed[3];
    for (int i = 0; i < 3; ++i) {
        placed[i] = geom::Point3d(grips[i]).transformBy(toPlane).convert2d();
        if (listsGrip(indices, i))
            placed[i] += geom::Vector2d{shift.x, shift.y};
    }
    const auto& [start, end, middle] = placed;
    const std::optional<PlaneCircle> circle = circleThrough(start, middle, end);
    if (!circle)
        return Status::InvalidInput;
    // The centre keeps its elevation along the normal, so the arc stays in its plane.
    const double elevation = geom::Point3d(m_shape.center).transformBy(toPlane).z;
    m_shape.center = objectToWorld(m_shape.normal, circle->center.to3d(elevation));
    m_shape.radius = circle->radius;
    m_startAngle = geom::normalizeAngle((start - circle->center).angle());
    m_endAngle = geom::normalizeAngle((end - circle->center).angle());
    // The arc runs counter-clockwise: when the way from start through middle to end turns
    // clockwise, the ends change places.
    const geom::Vector2d toMiddle = middle - start, toEnd = end - start;
    // Example start (1,0), middle (0,1), end (-1,0): toMiddle=(-1,1), toEnd=(-2,0), cross=2, so
    // there is no swap and the arc runs from 0 to pi through pi/2.
    if (toMiddle.x * toEnd.y - toMiddle.y * toEnd.x < 0)
        std::swap(m_startAngle, m_endAngle);
    return Status::Ok;
}

Status Arc::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                           const geom::Point3d& lastPoint, const geom::Matrix3d&,
                           std::vector<geom::Point3d>& snapPoints, std::vector<int>& geometryIds) const {
    std::vector<CurvePiece> pieces;
    Arc::getCurvePieces(false, pieces);
    // The selection marker and view transform are unused; snaps come from the first unextended
    // curve piece, with geometry id 0.
    addPieceSnaps(pieces.front(), mode, pickPoint, lastPoint, 0, snapPoints, geometryIds);
    return Status::Ok;
}

} // namespace cad
