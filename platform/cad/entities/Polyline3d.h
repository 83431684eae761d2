#pragma once
// The 3-D polyline: straight segments through vertices anywhere in space (world coordinates, no
// plane of its own), open or closed. Its vertices are held in the entity itself; in a DXF file it
// is a POLYLINE with flag 8 whose VERTEX records carry the full points.

#include "cad/entities/Curve.h"

#include <cstdint>
#include <vector>

namespace cad {

class Polyline3d : public Curve {
    CAD_RX_DECLARE(Polyline3d)
public:
    // The bits of its flags (group 70): closed, and the 3-D polyline's own bit, always set.
    static constexpr std::int16_t kClosedFlag = 1;
    static constexpr std::int16_t kPolyline3dFlag = 8;

    Polyline3d() = default;
    explicit Polyline3d(std::vector<geom::Point3d> vertices, bool closed = false);

    unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
    const std::vector<geom::Point3d>& vertices() const { return m_vertices; }
    Status setVertices(std::vector<geom::Point3d> vertices);
    bool isClosed() const { return (m_flags & kClosedFlag) != 0; }
    Status setClosed(bool closed);

    void fields(FieldVisitor& visitor) override;

    bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const override;
    CurveGeometry geometry() const override;

    // The box of its vertices; NotApplicable without vertices.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // One polyline through the vertices, back to the first when closed.
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;
    // One grip per vertex; dragging grips moves those vertices.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // A line per segment with a length.
    Status explode(std::vector<Entity*>& pieces) const override;

    // The polyline's head; its vertices follow its record as VERTEX records and a SEQEND record. A
    // POLYLINE record without flag 8 is read as the kind its other flags name (readsAsAnotherPolylineKind).
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;
    Status dxfOutFollowing(DxfFiler& filer) const override;
    Status dxfInFollowing(DxfFiler& filer) override;

protected:
    // Keeps the 3-D polyline's own flag set.
    Status settleFields() override;

private:
    std::vector<geom::Point3d> m_vertices;
    std::int16_t m_flags = kPolyline3dFlag;
};

} // namespace cad
