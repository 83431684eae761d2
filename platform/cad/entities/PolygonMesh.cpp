/*
 * Holds a polygon mesh as M by N counts over a flat, row-by-row vertex list and derives its
 * wireframe edges. fillsGrid is the one consistency rule. setGrid and settleFields refuse counts
 * whose product differs from the vertex count. The constructor accepts anything, and visibleEdges
 * draws nothing for a grid that does not fill. The flags keep the polygon mesh bit, which
 * settleFields sets again after reading.
 */
#include "cad/entities/PolygonMesh.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(PolygonMesh, PolylineMesh, "POLYLINE")

namespace {

bool fillsGrid(std::int16_t mCount, std::int16_t nCount, std::size_t vertices) {
    // Negative counts fail before the product is taken. A 3 by 4 grid needs exactly 12 vertices,
    // and a count of 0 needs an empty list.
    return mCount >= 0 && nCount >= 0 && static_cast<std::size_t>(mCount) * nCount == vertices;
}

} // namespace

PolygonMesh::PolygonMesh(std::int16_t mCount, std::int16_t nCount, std::vector<geom::Point3d> vertices)
    : m_mCount(mCount), m_nCount(nCount) {
    m_vertices = std::move(vertices);
}

Status PolygonMesh::setGrid(std::int16_t mCount, std::int16_t nCount, std::vector<geom::Point3d> vertices) {
    if (const Status status = assign(m_vertices, vertices, fillsGrid(mCount, nCount, vertices.size()));
        status != Status::Ok)
        return status;
    // The counts change only after the vertices are accepted, so a refusal leaves all three
    // untouched.
    m_mCount = mCount;
    m_nCount = nCount;
    return Status::Ok;
}

Status PolygonMesh::setClosedInM(bool closed) {
    return assignFlag(m_flags, kClosedInMFlag, closed);
}

Status PolygonMesh::setClosedInN(bool closed) {
    return assignFlag(m_flags, kClosedInNFlag, closed);
}

Status PolygonMesh::setDensities(std::int16_t mDensity, std::int16_t nDensity) {
    if (const Status status = assign(m_mDensity, mDensity); status != Status::Ok)
        return status;
    m_nDensity = nDensity;
    return Status::Ok;
}

Status PolygonMesh::setSmoothType(std::int16_t type) {
    return assign(m_smoothType, type);
}

Status PolygonMesh::settleFields() {
    // Flags read from a record without the polygon mesh bit get it back here, so the kind bit is
    // present whatever the record held.
    m_flags |= kPolygonMeshFlag;
    return fillsGrid(m_mCount, m_nCount, m_vertices.size()) ? Status::Ok : Status::InvalidInput;
}

void PolygonMesh::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbPolygonMesh");
    visitor.int16(dxf::kInt16, m_flags);
    visitor.int16(71, m_mCount);
    visitor.int16(72, m_nCount);
    visitor.int16(73, m_mDensity);
    visitor.int16(74, m_nDensity);
    visitor.int16(75, m_smoothType);
    fieldGroup(visitor, m_vertices,
               [&visitor](geom::Point3d& vertex) { visitor.point(dxf::kXCoord, vertex); });
}

std::vector<PolylineMesh::Edge> PolygonMesh::visibleEdges() const {
    std::vector<Edge> edges;
    // A grid its vertices do not fill (made so by the constructor) draws nothing.
    if (!fillsGrid(m_mCount, m_nCount, m_vertices.size()))
        return edges;
    // The segments of a line of `count` vertices `step` apart from `first`, and the one back to its
    // first where it is closed and that makes an edge of its own.
    const auto addLine = [&edges](std::size_t first, std::size_t step, std::size_t count, bool closed) {
        for (std::size_t i = 0; i + 1 < count; ++i)
            edges.emplace_back(first + i * step, first + (i + 1) * step);
        // With only two vertices the closing segment would repeat the one just added, so it is
        // skipped.
        if (closed && count > 2)
            edges.emplace_back(first + (count - 1) * step, first);
    };
    const std::size_t rows = static_cast<std::size_t>(m_mCount), columns = static_cast<std::size_t>(m_nCount);
    // Rows are lines along N and are closed by the N flag. Columns step by the row length and are
    // closed by the M flag. For 2 rows of 3, the rows give (0,1), (1,2), (3,4), (4,5) and the
    // columns give (0,3), (1,4), (2,5).
    for (std::size_t m = 0; m < rows; ++m)
        addLine(m * columns, 1, columns, isClosedInN());
    for (std::size_t n = 0; n < columns; ++n)
        addLine(n, columns, rows, isClosedInM());
    return edges;
}

} // namespace cad
