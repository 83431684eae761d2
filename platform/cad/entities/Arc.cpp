#include "cad/entities/Arc.h"

#include "cad/entities/CurveSnaps.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(Arc, Curve, "ARC")

Arc::Arc(const geom::Point3d& center, double radius, double startAngle, double endAngle)
    : m_startAngle(geom::normalizeAngle(startAngle)), m_endAngle(geom::normalizeAngle(endAngle)) {
    m_shape.center = center;
    m_shape.radius = radius < 0 ? 0 : radius;
}

Status Arc::setCenter(const geom::Point3d& center) {
    return assign(m_shape.center, center);
}

Status Arc::setRadius(double radius) {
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
    const geom::Vector3d oldNormal = m_shape.normal;
    status = m_shape.transformBy(xform);
    if (status != Status::Ok)
        return status;
    m_startAngle = transformedPlaneAngle(xform, oldNormal, m_startAngle, m_shape.normal);
    m_endAngle = transformedPlaneAngle(xform, oldNormal, m_endAngle, m_shape.normal);
    if (xform.isMirroring())
        std::swap(m_startAngle, m_endAngle);
    return Status::Ok;
}

Status Arc::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                           const geom::Point3d& lastPoint, const geom::Matrix3d&,
                           std::vector<geom::Point3d>& snapPoints, std::vector<int>& geometryIds) const {
    std::vector<CurvePiece> pieces;
    Arc::getCurvePieces(false, pieces);
    addPieceSnaps(pieces.front(), mode, pickPoint, lastPoint, 0, snapPoints, geometryIds);
    return Status::Ok;
}

} // namespace cad
