#pragma once
// A full circle in the plane of its normal, optionally extruded by a thickness.

#include "cad/entities/CircleShape.h"
#include "cad/entities/Curve.h"

namespace cad {

class Circle : public Curve {
    CAD_RX_DECLARE(Circle)
public:
    Circle() = default;
    // A negative radius gives a circle of radius 0.
    Circle(const geom::Point3d& center, double radius);

    const geom::Point3d& center() const { return m_shape.center; }
    Status setCenter(const geom::Point3d& center);
    double radius() const { return m_shape.radius; }
    // A negative radius is refused.
    Status setRadius(double radius);
    double thickness() const { return m_shape.thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_shape.normal; }
    Status setNormal(const geom::Vector3d& normal);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;
    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const override;
    CurveGeometry geometry() const override;

    Status getGeomExtents(geom::Extents3d& extents) const override;
    bool worldDraw(WorldDraw* context) const override;
    // NotApplicable for non-uniform scaling.
    Status transformBy(const geom::Matrix3d& xform) override;
    // The centre, then the quadrant points at 0, 90, 180 and 270 degrees in the circle's plane.
    // Dragging the centre moves the circle; dragging a quadrant makes the radius the distance from
    // the centre to where it lands, measured in the circle's plane.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The centre only: stretching moves a circle when its centre is caught, and never reshapes it.
    Status getStretchPoints(std::vector<geom::Point3d>& points) const override;
    // Its centre, the perpendicular feet from the last point (where the line through the centre
    // meets it), its point nearest to the pick; a full circle has no ends or middle.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

protected:
    Status settleFields() override;
    // Its centre: DXF gives it in the object coordinates of its normal.
    DxfObjectPoints dxfObjectPoints() const override {
        static constexpr short kCodes[] = {10};
        return {kCodes, normal()};
    }

private:
    CircleShape m_shape;
};

} // namespace cad
