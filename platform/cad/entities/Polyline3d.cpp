/*
 * Implements the 3-D polyline as a plain list of world points with a flags word that keeps its 3-D
 * bit: the constructor sets it and settleFields sets it again after reading. Vertices have no
 * bulges or widths, so drawing, extents, transforms and grips work on the points directly. explode
 * turns each straight piece into a Line.
 */
#include "cad/entities/Polyline3d.h"

#include "cad/entities/CurvePieces.h"
#include "cad/entities/Line.h"
#include "cad/graphics/WorldDraw.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(Polyline3d, Curve, "POLYLINE")

Polyline3d::Polyline3d(std::vector<geom::Point3d> vertices, bool closed)
    : m_vertices(std::move(vertices)), m_flags(closed ? kPolyline3dFlag | kClosedFlag : kPolyline3dFlag) {}

Status Polyline3d::setVertices(std::vector<geom::Point3d> vertices) {
    return assign(m_vertices, vertices);
}

Status Polyline3d::setClosed(bool closed) {
    return assignFlag(m_flags, kClosedFlag, closed);
}

Status Polyline3d::settleFields() {
    m_flags |= kPolyline3dFlag;
    return Status::Ok;
}

void Polyline3d::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDb3dPolyline");
    visitor.int16(dxf::kInt16, m_flags);
    fieldGroup(visitor, m_vertices,
               [&visitor](geom::Point3d& vertex) { visitor.point(dxf::kXCoord, vertex); });
}

Status Polyline3d::getGeomExtents(geom::Extents3d& extents) const {
    // The extents are reset first, so they hold only this polyline's vertices and not what the
    // caller passed in.
    extents = geom::Extents3d{};
    for (const geom::Point3d& vertex : m_vertices)
        extents.addPoint(vertex);
    // An empty list leaves the extents reset and reports NotApplicable.
    return m_vertices.empty() ? Status::NotApplicable : Status::Ok;
}

bool Polyline3d::worldDraw(WorldDraw* context) const {
    std::vector<geom::Point3d> run = m_vertices;
    // Closing repeats the first point at the end. A single vertex is not doubled and goes to the
    // polyline call as a one-point run.
    if (isClosed() && run.size() > 1)
        run.push_back(run.front());
    if (!run.empty())
        context->geometry().polyline(run);
    return true;
}

Status Polyline3d::transformBy(const geom::Matrix3d& xform) {
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    for (geom::Point3d& vertex : m_vertices)
        vertex.transformBy(xform);
    return Status::Ok;
}

Status Polyline3d::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.insert(points.end(), m_vertices.begin(), m_vertices.end());
    return Status::Ok;
}

Status Polyline3d::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, numVerts()); status != Status::Ok)
        return status;
    // The loop walks the vertices rather than the indices, so each listed vertex moves once even
    // if its index appears twice.
    for (std::size_t i = 0; i < m_vertices.size(); ++i)
        if (listsGrip(indices, static_cast<int>(i)))
            m_vertices[i] += offset;
    return Status::Ok;
}

Status Polyline3d::explode(std::vector<Entity*>& pieces) const {
    std::vector<CurvePiece> segments;
    // Unextended pieces are taken, and each becomes a new line carrying this polyline's common
    // properties, appended to pieces.
    getCurvePieces(false, segments);
    for (const CurvePiece& segment : segments) {
        auto* line = new Line(segment.start, segment.end);
        line->setPropertiesFrom(*this);
        pieces.push_back(line);
    }
    return Status::Ok;
}

} // namespace cad
