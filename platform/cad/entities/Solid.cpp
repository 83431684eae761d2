#include "cad/entities/Solid.h"

#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE(Solid, BasicEntity, "SOLID")

Status Solid::getPointAt(int index, geom::Point3d& point) const {
    if (index < 0 || index >= kCorners)
        return Status::InvalidIndex;
    point = m_corners[static_cast<std::size_t>(index)];
    return Status::Ok;
}

Status Solid::setPointAt(int index, const geom::Point3d& point) {
    if (index < 0 || index >= kCorners)
        return Status::InvalidIndex;
    return assign(m_corners[static_cast<std::size_t>(index)], point);
}

Status Solid::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Solid::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status Solid::settleFields() {
    return setNormal(m_normal);
}

void Solid::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbTrace");
    for (short i = 0; i < kCorners; ++i)
        visitor.point(static_cast<short>(10 + i), m_corners[static_cast<std::size_t>(i)]);
    visitor.real(dxf::kThickness, m_thickness);
    visitor.vector(dxf::kNormal, m_normal);
}

Status Solid::getGeomExtents(geom::Extents3d& extents) const {
    extents = geom::Extents3d{};
    for (const geom::Point3d& corner : m_corners)
        extents.addPoint(corner);
    addExtrusion(extents, m_normal, m_thickness);
    return Status::Ok;
}

bool Solid::worldDraw(WorldDraw* context) const {
    context->geometry().polygon({m_corners[0], m_corners[1], m_corners[3], m_corners[2]});
    return true;
}

Status Solid::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    for (geom::Point3d& corner : m_corners)
        corner.transformBy(xform);
    transformExtrusion(xform, m_normal, m_thickness);
    return Status::Ok;
}

} // namespace cad
