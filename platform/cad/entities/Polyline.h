#pragma once
// The lightweight polyline: vertices as 2-D points in the plane of its normal at its elevation,
// each with the bulge (tangent of a quarter of the included angle, positive counter-clockwise) and
// the widths of the segment that starts there.

#include "cad/entities/Curve.h"
#include "cad/entities/PolylineShape.h"

#include <vector>

namespace cad {

class Polyline : public Curve {
    CAD_RX_DECLARE(Polyline)
public:
    unsigned int numVerts() const { return static_cast<unsigned int>(m_shape.vertices.size()); }
    // Vertex accessors give InvalidIndex for an index past the last vertex.
    // The vertex in world coordinates.
    Status getPointAt(unsigned int index, geom::Point3d& point) const;
    // The vertex in the polyline's plane.
    Status getPoint2dAt(unsigned int index, geom::Point2d& point) const;
    Status getBulgeAt(unsigned int index, double& bulge) const;
    Status getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    // Inserts a vertex before `index`; numVerts() appends. A negative width takes the constant width.
    Status addVertexAt(unsigned int index, const geom::Point2d& point, double bulge = 0,
                       double startWidth = -1, double endWidth = -1);
    Status removeVertexAt(unsigned int index);
    Status setPointAt(unsigned int index, const geom::Point2d& point);
    Status setBulgeAt(unsigned int index, double bulge);
    // Negative widths are refused.
    Status setWidthsAt(unsigned int index, double startWidth, double endWidth);

    bool isClosed() const { return m_shape.isClosed(); }
    Status setClosed(bool closed);
    // Linetype generation (see PolylineShape).
    bool isPlinegen() const { return (m_shape.flags & PolylineShape::kPlinegenFlag) != 0; }
    Status setPlinegen(bool plinegen);
    double elevation() const { return m_shape.elevation; }
    Status setElevation(double elevation);
    double constantWidth() const { return m_constantWidth; }
    // Gives every vertex this width at both ends; a negative width is refused.
    Status setConstantWidth(double width);
    double thickness() const { return m_shape.thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_shape.normal; }
    Status setNormal(const geom::Vector3d& normal);
    // The vertices, flags, elevation, thickness and normal at once. setShape refuses what a
    // polyline cannot hold (a negative width, a zero normal) with InvalidInput and changes nothing;
    // the constant width stays as it is.
    const PolylineShape& shape() const { return m_shape; }
    Status setShape(PolylineShape shape);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;
    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const override;
    CurveGeometry geometry() const override;

    // The vertices and the arcs of bulged segments (widths are not counted).
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // Straight runs as polylines and bulged segments as arcs, along the centre line: widths are
    // not drawn.
    bool worldDraw(WorldDraw* context) const override;
    // NotApplicable for non-uniform scaling. Widths scale with the polyline; a reflection reverses
    // the turn of every arc segment, so the bulges change sign.
    Status transformBy(const geom::Matrix3d& xform) override;
    // The vertices in world coordinates, which are the stretch points too; dragging one moves that
    // vertex in the polyline's plane.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // Its vertices as ends; each segment's middle, centre (an arc segment's), perpendicular feet
    // from the last point and nearest point, with the segment's index as geometry id.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;
    // A line for every straight segment and an arc for every bulged one, in vertex order, with the
    // polyline's properties and thickness; segments of no length give nothing, widths are lost.
    Status explode(std::vector<Entity*>& pieces) const override;

protected:
    Status settleFields() override;

private:
    // The vertex at `index`, or null when there is none.
    const PolylineVertex* vertexAt(unsigned int index) const;
    // The vertex at `index` for a change: null with the status when the polyline cannot be changed.
    PolylineVertex* vertexForWrite(unsigned int index, Status& status);

    PolylineShape m_shape;
    double m_constantWidth = 0;
};

} // namespace cad
