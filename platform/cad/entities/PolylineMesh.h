#pragma once
// The base of the meshes a DXF file keeps as POLYLINE records: the polyface mesh (vertices and the
// faces that name them) and the polygon mesh (a grid of vertices). Their vertices are world points
// held in the entity itself; each kind says which edges between them are seen. A mesh is drawn as
// those edges, measured by the box of its vertices and transformed vertex by vertex.

#include "cad/entities/BasicEntity.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace cad {

class PolylineMesh : public BasicEntity {
    CAD_RX_DECLARE(PolylineMesh)
public:
    const std::vector<geom::Point3d>& vertices() const { return m_vertices; }

    // The box of its vertices; NotApplicable without vertices.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // A segment per visible edge.
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;

    // Reads the mesh's head, or asks for a POLYLINE record of another kind than the mesh's to be read
    // as that kind. The head's counts are those of the VERTEX records that follow, which each kind
    // reads (dxfInFollowing).
    Status dxfInFields(DxfFiler& filer) override;

protected:
    // An edge between two vertices, by their places in vertices().
    using Edge = std::pair<std::size_t, std::size_t>;
    virtual std::vector<Edge> visibleEdges() const = 0;

    std::vector<geom::Point3d> m_vertices;
};

} // namespace cad
