/*
 * Draws, measures and transforms a mesh's vertices for every mesh kind: each kind supplies
 * visibleEdges, and each edge becomes one two-point polyline.
 */
#include "cad/entities/PolylineMesh.h"

#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE_ABSTRACT(PolylineMesh, BasicEntity, "")

Status PolylineMesh::getGeomExtents(geom::Extents3d& extents) const {
    extents = geom::Extents3d{};
    extents.addPoints(m_vertices);
    // The box is emptied and then filled, so a mesh without vertices hands back an empty box.
    return m_vertices.empty() ? Status::NotApplicable : Status::Ok;
}

bool PolylineMesh::worldDraw(WorldDraw* context) const {
    for (const auto& [from, to] : visibleEdges())
        context->geometry().polyline({m_vertices[from], m_vertices[to]});
    return true;
}

Status PolylineMesh::transformBy(const geom::Matrix3d& xform) {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    for (geom::Point3d& vertex : m_vertices)
        vertex.transformBy(xform);
    return Status::Ok;
}

} // namespace cad
