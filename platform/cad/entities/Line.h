#pragma once
// A straight line between two world points, optionally extruded by a thickness along its normal.

#include "cad/entities/Curve.h"

namespace cad {

class Line : public Curve {
    CAD_RX_DECLARE(Line)
public:
    Line() = default;
    Line(const geom::Point3d& start, const geom::Point3d& end) : m_start(start), m_end(end) {}

    const geom::Point3d& startPoint() const { return m_start; }
    Status setStartPoint(const geom::Point3d& point);
    const geom::Point3d& endPoint() const { return m_end; }
    Status setEndPoint(const geom::Point3d& point);
    double thickness() const { return m_thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_normal; }
    // A zero vector is refused; the normal is kept at unit length.
    Status setNormal(const geom::Vector3d& normal);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;
    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const override;
    CurveGeometry geometry() const override;

    Status getGeomExtents(geom::Extents3d& extents) const override;
    // The segment between the ends; the thickness is not drawn (graphics are seen in plan).
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;
    // Cut in plan to the parts of it inside the boundary: copies of the line, each from where it
    // enters to where it leaves (z in proportion).
    ClipResult clipTo(const ClipBoundary& boundary, std::vector<Entity*>& pieces) const override;
    // The start, the end and the middle. Dragging an end moves that end, dragging the middle moves
    // the whole line.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The two ends (grips 0 and 1): stretching moves the ends it catches.
    Status getStretchPoints(std::vector<geom::Point3d>& points) const override;
    // Its ends and middle, the perpendicular foot from the last point on it, its point nearest to
    // the pick.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

protected:
    Status settleFields() override;

private:
    geom::Point3d m_start;
    geom::Point3d m_end;
    double m_thickness = 0;
    geom::Vector3d m_normal = geom::Vector3d::kZAxis;
};

} // namespace cad
