/*
 * Reads, writes, files, measures, draws and moves a 2-D solid whose corners are stored in the
 * object coordinates of its normal. Single-corner access converts one point at a time with
 * objectToWorld and worldToObject. worldCorners converts all four at once through the
 * plane-to-world matrix for extents, drawing and transforms. setNormal and transformBy first take
 * the corners in world coordinates, then change the normal, then give the corners again under the
 * new normal, so the corners keep their place in the world.
 */
#include "cad/entities/Solid.h"

#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE(Solid, BasicEntity, "SOLID")

Status Solid::getPointAt(int index, geom::Point3d& point) const {
    if (index < 0 || index >= kCorners)
        return Status::InvalidIndex;
    point = objectToWorld(m_normal, m_corners[static_cast<std::size_t>(index)]);
    return Status::Ok;
}

Status Solid::setPointAt(int index, const geom::Point3d& point) {
    if (index < 0 || index >= kCorners)
        return Status::InvalidIndex;
    return assign(m_corners[static_cast<std::size_t>(index)], worldToObject(m_normal, point));
}

Status Solid::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Solid::setNormal(const geom::Vector3d& normal) {
    // Taken under the old normal: read after assignNormal, the stored corners would stand for
    // other world points, and the solid would move.
    const std::array<geom::Point3d, kCorners> corners = worldCorners();
    const Status status = assignNormal(m_normal, normal);
    if (status != Status::Ok)
        return status;
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_corners[i] = worldToObject(m_normal, corners[i]);
    return Status::Ok;
}

// The corners a list gives are in the object coordinates of the normal it gives with them: the
// normal is only brought to unit length, which keeps its object coordinates.
Status Solid::settleFields() {
    return assignNormal(m_normal, m_normal);
}

void Solid::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbTrace");
    for (short i = 0; i < kCorners; ++i)
        visitor.point(static_cast<short>(10 + i), m_corners[static_cast<std::size_t>(i)]);
    defaultedField(visitor, dxf::kThickness, m_thickness, 0.0, &FieldVisitor::real);
    defaultedField(visitor, dxf::kNormal, m_normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
}

std::array<geom::Point3d, Solid::kCorners> Solid::worldCorners() const {
    std::array<geom::Point3d, kCorners> corners;
    const geom::Matrix3d toWorld = geom::Matrix3d::planeToWorld(m_normal);
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = m_corners[i].transformedBy(toWorld);
    return corners;
}

Status Solid::getGeomExtents(geom::Extents3d& extents) const {
    extents = geom::Extents3d{};
    for (const geom::Point3d& corner : worldCorners())
        extents.addPoint(corner);
    addExtrusion(extents, m_normal, m_thickness);
    return Status::Ok;
}

bool Solid::worldDraw(WorldDraw* context) const {
    const std::array<geom::Point3d, kCorners> corners = worldCorners();
    // Drawing 0, 1, 3, 2 walks the outline of the usual corner layout; a triangle's repeated
    // corner 2 = 3 makes that edge length zero.
    context->geometry().polygon({corners[0], corners[1], corners[3], corners[2]});
    return true;
}

Status Solid::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    // Taken before transformExtrusion replaces the normal and thickness; each corner is then moved
    // in the world and given again in the object coordinates of the new normal.
    std::array<geom::Point3d, kCorners> corners = worldCorners();
    transformExtrusion(xform, m_normal, m_thickness);
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_corners[i] = worldToObject(m_normal, corners[i].transformBy(xform));
    return Status::Ok;
}

} // namespace cad
