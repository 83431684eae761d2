#pragma once
// The old-style 2-D polyline: the same shape as the lightweight polyline (vertices with bulges and
// widths in the plane of its normal at its elevation, closed and linetype generation flags,
// thickness), kept as an entity kind of its own. Its vertices are held in the entity itself.

#include "cad/entities/Curve.h"
#include "cad/entities/PolylineShape.h"

namespace cad {

class Polyline; // the lightweight polyline

class Polyline2d : public Curve {
    CAD_RX_DECLARE(Polyline2d)
public:
    Polyline2d() = default;

    unsigned int numVerts() const { return static_cast<unsigned int>(m_shape.vertices.size()); }
    bool isClosed() const { return m_shape.isClosed(); }
    Status setClosed(bool closed);
    // All the 2-D polyline holds besides the common entity properties; a negative width or a zero
    // normal is refused with InvalidInput.
    const PolylineShape& shape() const { return m_shape; }
    Status setShape(PolylineShape shape);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;
    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const override;
    CurveGeometry geometry() const override;

    // As the lightweight polyline: see PolylineShape.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

    // The polyline's head; its vertices follow its record as VERTEX records and a SEQEND record.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;
    Status dxfOutFollowing(DxfFiler& filer) const override;
    Status dxfInFollowing(DxfFiler& filer) override;

protected:
    Status settleFields() override;

private:
    PolylineShape m_shape;
};

// A new lightweight polyline (not in a database) of the 2-D polyline's shape and properties.
Polyline* lightweightFrom(const Polyline2d& source);
// A new 2-D polyline (not in a database) of the lightweight polyline's shape and properties; the
// constant width lives on in the widths of the vertices.
Polyline2d* polyline2dFrom(const Polyline& source);
// Replaces the 2-D polyline `id` in its drawing by a lightweight polyline that takes over its id,
// handle, owner, extended data and extension dictionary; the 2-D polyline object is deleted. The
// 2-D polyline must not be open.
Status convertToLightweight(ObjectId id);

} // namespace cad
