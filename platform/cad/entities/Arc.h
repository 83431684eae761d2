#pragma once
// A circular arc running counter-clockwise (seen from the tip of its normal) from its start angle
// to its end angle; the angles are radians in the plane of the normal.

#include "cad/entities/CircleShape.h"
#include "cad/entities/Curve.h"

namespace cad {

class Arc : public Curve {
    CAD_RX_DECLARE(Arc)
public:
    Arc() = default;
    // A negative radius gives an arc of radius 0.
    Arc(const geom::Point3d& center, double radius, double startAngle, double endAngle);

    const geom::Point3d& center() const { return m_shape.center; }
    Status setCenter(const geom::Point3d& center);
    double radius() const { return m_shape.radius; }
    // A negative radius is refused.
    Status setRadius(double radius);
    // Angles are kept in [0, 2pi).
    double startAngle() const { return m_startAngle; }
    Status setStartAngle(double angle);
    double endAngle() const { return m_endAngle; }
    Status setEndAngle(double angle);
    double thickness() const { return m_shape.thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_shape.normal; }
    Status setNormal(const geom::Vector3d& normal);
    geom::Point3d startPoint() const { return m_shape.pointAt(m_startAngle); }
    geom::Point3d endPoint() const { return m_shape.pointAt(m_endAngle); }

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;
    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const override;
    CurveGeometry geometry() const override;

    Status getGeomExtents(geom::Extents3d& extents) const override;
    bool worldDraw(WorldDraw* context) const override;
    // NotApplicable for non-uniform scaling. A reflection reverses the arc's direction, so the
    // images of the old end and start become the new start and end.
    Status transformBy(const geom::Matrix3d& xform) override;
    // The start, the end, the middle of the sweep and the centre. Dragging the centre moves the
    // arc; dragging the start, end or middle reshapes it through the three as they land, in its
    // plane (InvalidInput, nothing changed, when they fall on one line).
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // Its ends and middle, its centre, the perpendicular feet from the last point that lie on it,
    // its point nearest to the pick.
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
    double m_startAngle = 0;
    double m_endAngle = 0;
};

} // namespace cad
