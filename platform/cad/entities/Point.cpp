/*
 * Gives a point entity its setters, its field exchange with a file, and its extents, drawing,
 * transform, grips and snaps. Setters and settleFields go through assign and assignNormal. Extents
 * and transforms treat the thickness as an extrusion along the normal.
 */
#include "cad/entities/Point.h"

#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE(Point, BasicEntity, "POINT")

Status Point::setPosition(const geom::Point3d& position) {
    return assign(m_position, position);
}

Status Point::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Point::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status Point::settleFields() {
    // Runs the normal read from a file back through setNormal, so it passes the same check as one
    // set directly.
    return setNormal(m_normal);
}

void Point::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbPoint");
    visitor.point(10, m_position);
    defaultedField(visitor, dxf::kThickness, m_thickness, 0.0, &FieldVisitor::real);
    defaultedField(visitor, dxf::kNormal, m_normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
}

Status Point::getGeomExtents(geom::Extents3d& extents) const {
    // Starts empty so the result holds only this point. For example, position (1,2,0), normal Z
    // and thickness 3 span (1,2,0) to (1,2,3).
    extents = geom::Extents3d{};
    extents.addPoint(m_position);
    addExtrusion(extents, m_normal, m_thickness);
    return Status::Ok;
}

bool Point::worldDraw(WorldDraw* context) const {
    context->geometry().polyline({m_position});
    return true;
}

Status Point::transformBy(const geom::Matrix3d& xform) {
    // Fails before anything changes when the entity cannot be written.
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    m_position.transformBy(xform);
    // The thickness scales with the normal's stretch; a transform that collapses the normal leaves
    // both unchanged.
    transformExtrusion(xform, m_normal, m_thickness);
    return Status::Ok;
}

Status Point::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_position);
    return Status::Ok;
}

Status Point::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, 1); status != Status::Ok)
        return status;
    // A move with no indices changes nothing but still succeeds.
    if (!indices.empty())
        m_position += offset;
    return Status::Ok;
}

Status Point::getOsnapPoints(OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                             const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                             std::vector<int>& geometryIds) const {
    // Each matching mode yields the single position, with geometry id 0.
    if (mode == OsnapMode::Node || mode == OsnapMode::Insertion || mode == OsnapMode::Near) {
        snapPoints.push_back(m_position);
        geometryIds.push_back(0);
    }
    return Status::Ok;
}

} // namespace cad
