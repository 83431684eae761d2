#pragma once
// A point entity at a world position, optionally extruded by a thickness along its normal.

#include "cad/entities/BasicEntity.h"

namespace cad {

class Point : public BasicEntity {
    CAD_RX_DECLARE(Point)
public:
    Point() = default;
    explicit Point(const geom::Point3d& position) : m_position(position) {}

    const geom::Point3d& position() const { return m_position; }
    Status setPosition(const geom::Point3d& position);
    double thickness() const { return m_thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_normal; }
    Status setNormal(const geom::Vector3d& normal);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;

    Status getGeomExtents(geom::Extents3d& extents) const override;
    // A dot at the position.
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;
    // The position, which is the stretch point too; dragging it moves the point.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The position, as node, insertion and nearest point.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

protected:
    Status settleFields() override;

private:
    geom::Point3d m_position;
    double m_thickness = 0;
    geom::Vector3d m_normal = geom::Vector3d::kZAxis;
};

} // namespace cad
