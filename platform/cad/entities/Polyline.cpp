#include "cad/entities/Polyline.h"

#include "cad/entities/CurvePieces.h"

#include "cad/entities/PlaneGeometry.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Vector2d.h"

#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE(Polyline, BasicEntity, "LWPOLYLINE")

geom::Point3d Polyline::toWorld(const geom::Point2d& point) const {
    return point.to3d(m_elevation).transformBy(geom::Matrix3d::planeToWorld(m_normal));
}

const Polyline::Vertex* Polyline::vertexAt(unsigned int index) const {
    return index < m_vertices.size() ? &m_vertices[index] : nullptr;
}

Polyline::Vertex* Polyline::vertexForWrite(unsigned int index, Status& status) {
    status = checkWritable();
    if (status == Status::Ok && index >= m_vertices.size())
        status = Status::InvalidIndex;
    return status == Status::Ok ? &m_vertices[index] : nullptr;
}

Status Polyline::getPointAt(unsigned int index, geom::Point3d& point) const {
    const Vertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    point = toWorld(vertex->point);
    return Status::Ok;
}

Status Polyline::getPoint2dAt(unsigned int index, geom::Point2d& point) const {
    const Vertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    point = vertex->point;
    return Status::Ok;
}

Status Polyline::getBulgeAt(unsigned int index, double& bulge) const {
    const Vertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    bulge = vertex->bulge;
    return Status::Ok;
}

Status Polyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    const Vertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    startWidth = vertex->startWidth;
    endWidth = vertex->endWidth;
    return Status::Ok;
}

Status Polyline::addVertexAt(unsigned int index, const geom::Point2d& point, double bulge, double startWidth,
                             double endWidth) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    if (index > m_vertices.size())
        return Status::InvalidIndex;
    m_vertices.insert(m_vertices.begin() + index, Vertex{point, startWidth < 0 ? m_constantWidth : startWidth,
                                                         endWidth < 0 ? m_constantWidth : endWidth, bulge});
    return Status::Ok;
}

Status Polyline::removeVertexAt(unsigned int index) {
    Status status;
    if (!vertexForWrite(index, status))
        return status;
    m_vertices.erase(m_vertices.begin() + index);
    return Status::Ok;
}

Status Polyline::setPointAt(unsigned int index, const geom::Point2d& point) {
    Status status;
    if (Vertex* vertex = vertexForWrite(index, status))
        vertex->point = point;
    return status;
}

Status Polyline::setBulgeAt(unsigned int index, double bulge) {
    Status status;
    if (Vertex* vertex = vertexForWrite(index, status))
        vertex->bulge = bulge;
    return status;
}

Status Polyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    Status status;
    Vertex* vertex = vertexForWrite(index, status);
    if (!vertex)
        return status;
    if (startWidth < 0 || endWidth < 0)
        return Status::InvalidInput;
    vertex->startWidth = startWidth;
    vertex->endWidth = endWidth;
    return Status::Ok;
}

Status Polyline::setClosed(bool closed) {
    return assignFlag(m_flags, kClosedFlag, closed);
}

Status Polyline::setPlinegen(bool plinegen) {
    return assignFlag(m_flags, kPlinegenFlag, plinegen);
}

Status Polyline::setElevation(double elevation) {
    return assign(m_elevation, elevation);
}

Status Polyline::setConstantWidth(double width) {
    const Status status = assign(m_constantWidth, width, width >= 0);
    if (status == Status::Ok)
        for (Vertex& vertex : m_vertices)
            vertex.startWidth = vertex.endWidth = width;
    return status;
}

Status Polyline::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Polyline::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status Polyline::settleFields() {
    // The constant width's own setter would spread it over the vertices, which keep the widths the
    // list gave them.
    if (m_constantWidth < 0)
        return Status::InvalidInput;
    for (unsigned int i = 0; i < numVerts(); ++i)
        if (const Status status = setWidthsAt(i, m_vertices[i].startWidth, m_vertices[i].endWidth);
            status != Status::Ok)
            return status;
    return setNormal(m_normal);
}

void Polyline::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbPolyline");
    visitor.derived(dxf::kInt32, static_cast<int>(m_vertices.size()));
    visitor.int16(dxf::kInt16, m_flags);
    visitor.real(43, m_constantWidth);
    visitor.real(dxf::kElevation, m_elevation);
    visitor.real(dxf::kThickness, m_thickness);
    fieldGroup(visitor, m_vertices, [&visitor](Vertex& vertex) {
        visitor.point2d(10, vertex.point);
        visitor.real(40, vertex.startWidth);
        visitor.real(41, vertex.endWidth);
        visitor.real(42, vertex.bulge);
    });
    visitor.vector(dxf::kNormal, m_normal);
}

Status Polyline::getGeomExtents(geom::Extents3d& extents) const {
    extents = geom::Extents3d{};
    if (m_vertices.empty())
        return Status::NotApplicable;
    const std::size_t count = m_vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& vertex = m_vertices[i];
        extents.addPoint(toWorld(vertex.point));
        const bool lastSegment = i + 1 == count;
        if (vertex.bulge == 0 || (lastSegment && !isClosed()))
            continue;
        const BulgeArc arc =
            bulgeArc(vertex.point, m_vertices[lastSegment ? 0 : i + 1].point, vertex.bulge);
        addArcExtents(extents, toWorld(arc.center), arc.radius, m_normal, arc.startAngle, arc.endAngle);
    }
    addExtrusion(extents, m_normal, m_thickness);
    return Status::Ok;
}

bool Polyline::worldDraw(WorldDraw* context) const {
    WorldGeometry& geometry = context->geometry();
    // Drawn in the polyline's own plane, at its elevation.
    geometry.pushModelTransform(geom::Matrix3d::planeToWorld(m_normal));
    const auto inPlane = [this](const geom::Point2d& point) { return point.to3d(m_elevation); };
    const std::size_t count = m_vertices.size();
    const std::size_t segments = isClosed() || count < 2 ? count : count - 1;
    std::vector<geom::Point3d> run;
    if (count > 0)
        run.push_back(inPlane(m_vertices[0].point));
    for (std::size_t i = 0; i < segments; ++i) {
        const Vertex& from = m_vertices[i];
        const geom::Point2d& to = m_vertices[(i + 1) % count].point;
        if (from.bulge == 0 || from.point == to) {
            run.push_back(inPlane(to));
            continue;
        }
        if (run.size() > 1)
            geometry.polyline(run);
        const BulgeArc arc = bulgeArc(from.point, to, from.bulge);
        geometry.circularArc(inPlane(arc.center), arc.radius, geom::Vector3d::kZAxis,
                             {std::cos(arc.startAngle), std::sin(arc.startAngle), 0}, sweepAngle(arc.startAngle, arc.endAngle));
        run.assign({inPlane(to)});
    }
    if (run.size() > 1 || count == 1)
        geometry.polyline(run);
    geometry.popModelTransform();
    return true;
}

Status Polyline::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    if (!xform.isUniScaledOrtho())
        return Status::NotApplicable;
    geom::Vector3d newNormal = m_normal;
    transformExtrusion(xform, newNormal, m_thickness);
    // From the old plane's coordinates to the new plane's, through the world.
    const geom::Matrix3d planeToPlane =
        geom::Matrix3d::worldToPlane(newNormal) * xform * geom::Matrix3d::planeToWorld(m_normal);
    const double scale = xform.scale();
    const double turn = xform.isMirroring() ? -1 : 1;
    for (Vertex& vertex : m_vertices) {
        vertex.point = vertex.point.to3d(m_elevation).transformBy(planeToPlane).convert2d();
        vertex.startWidth *= scale;
        vertex.endWidth *= scale;
        vertex.bulge *= turn;
    }
    m_elevation = geom::Point3d{0, 0, m_elevation}.transformBy(planeToPlane).z;
    m_constantWidth *= scale;
    m_normal = newNormal;
    return Status::Ok;
}

Status Polyline::getGripPoints(std::vector<geom::Point3d>& points) const {
    for (const Vertex& vertex : m_vertices)
        points.push_back(toWorld(vertex.point));
    return Status::Ok;
}

} // namespace cad
