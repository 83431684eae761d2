#pragma once
// The polygon mesh: a grid of M rows of N vertices anywhere in space (world coordinates), its rows
// and columns drawn as lines, each direction open or closed (its last row or column joined back to
// its first). In a DXF file it is a POLYLINE with flag 16 (1 closes it in M, 32 in N) whose VERTEX
// records (flag 64) give the vertices row by row; 71 and 72 hold M and N, 73 and 74 the densities
// of a smoothed surface and 75 its type, which the mesh keeps as they are.

#include "cad/entities/PolylineMesh.h"

#include <cstdint>
#include <vector>

namespace cad {

class PolygonMesh : public PolylineMesh {
    CAD_RX_DECLARE(PolygonMesh)
public:
    // The bits of its flags (group 70): closed in M, the polygon mesh's own bit (always set), closed
    // in N.
    static constexpr std::int16_t kClosedInMFlag = 1;
    static constexpr std::int16_t kPolygonMeshFlag = 16;
    static constexpr std::int16_t kClosedInNFlag = 32;

    PolygonMesh() = default;
    // A grid of `mCount` rows of `nCount` vertices, row by row: vertex (m, n) is vertices[m * nCount + n].
    PolygonMesh(std::int16_t mCount, std::int16_t nCount, std::vector<geom::Point3d> vertices);

    std::int16_t mCount() const { return m_mCount; }
    std::int16_t nCount() const { return m_nCount; }
    // Refused (InvalidInput, nothing changed) unless there are `mCount` times `nCount` vertices.
    Status setGrid(std::int16_t mCount, std::int16_t nCount, std::vector<geom::Point3d> vertices);
    bool isClosedInM() const { return (m_flags & kClosedInMFlag) != 0; }
    Status setClosedInM(bool closed);
    bool isClosedInN() const { return (m_flags & kClosedInNFlag) != 0; }
    Status setClosedInN(bool closed);
    std::int16_t mDensity() const { return m_mDensity; }
    std::int16_t nDensity() const { return m_nDensity; }
    Status setDensities(std::int16_t mDensity, std::int16_t nDensity);
    std::int16_t smoothType() const { return m_smoothType; }
    Status setSmoothType(std::int16_t type);

    void fields(FieldVisitor& visitor) override;

    // The mesh's head; its vertices follow its record as VERTEX records and a SEQEND record.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfOutFollowing(DxfFiler& filer) const override;
    Status dxfInFollowing(DxfFiler& filer) override;

protected:
    // Keeps the polygon mesh's own flag set and refuses a grid whose counts its vertices do not fill.
    Status settleFields() override;
    // Each row's and each column's segments, and the segment back to its first vertex where the mesh
    // is closed that way.
    std::vector<Edge> visibleEdges() const override;

private:
    std::int16_t m_flags = kPolygonMeshFlag;
    std::int16_t m_mCount = 0;
    std::int16_t m_nCount = 0;
    std::int16_t m_mDensity = 0;
    std::int16_t m_nDensity = 0;
    std::int16_t m_smoothType = 0;
};

} // namespace cad
