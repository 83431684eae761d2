/*
 * Implements the lightweight polyline on top of a PolylineShape, which holds the vertices, flags,
 * elevation, thickness and normal and does the geometry. The entity adds a constant width and the
 * write checks. Readers go through vertexAt and report InvalidIndex for a missing vertex.
 * Per-vertex writers go through vertexForWrite, which checks writability before the index.
 * Whole-shape changes settle a copy before storing it, settleFields settles the shape after
 * reading, and drawing and extents pass the constant width to the shape.
 */
#include "cad/entities/Polyline.h"

#include "cad/entities/CurveSnaps.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(Polyline, Curve, "LWPOLYLINE")

const PolylineVertex* Polyline::vertexAt(unsigned int index) const {
    return index < m_shape.vertices.size() ? &m_shape.vertices[index] : nullptr;
}

PolylineVertex* Polyline::vertexForWrite(unsigned int index, Status& status) {
    // Writability is checked first, so a read-only polyline reports that status even for a bad
    // index.
    status = checkWritable();
    if (status == Status::Ok && index >= m_shape.vertices.size())
        status = Status::InvalidIndex;
    return status == Status::Ok ? &m_shape.vertices[index] : nullptr;
}

Status Polyline::getPointAt(unsigned int index, geom::Point3d& point) const {
    const PolylineVertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    // Vertices are stored as points in the polyline's plane, and the shape's toWorld maps them to
    // world coordinates.
    point = m_shape.toWorld(vertex->point);
    return Status::Ok;
}

Status Polyline::getPoint2dAt(unsigned int index, geom::Point2d& point) const {
    const PolylineVertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    point = vertex->point;
    return Status::Ok;
}

Status Polyline::getBulgeAt(unsigned int index, double& bulge) const {
    const PolylineVertex* vertex = vertexAt(index);
    if (!vertex)
        return Status::InvalidIndex;
    bulge = vertex->bulge;
    return Status::Ok;
}

Status Polyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    const PolylineVertex* vertex = vertexAt(index);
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
    std::vector<PolylineVertex>& vertices = m_shape.vertices;
    if (index > vertices.size())
        return Status::InvalidIndex;
    // Each negative width is replaced on its own, so a vertex can take the constant width at one
    // end and a given width at the other.
    vertices.insert(vertices.begin() + index,
                    PolylineVertex{point, startWidth < 0 ? m_constantWidth : startWidth,
                                   endWidth < 0 ? m_constantWidth : endWidth, bulge});
    return Status::Ok;
}

Status Polyline::removeVertexAt(unsigned int index) {
    Status status;
    // vertexForWrite is called here only for its writability and index checks.
    if (!vertexForWrite(index, status))
        return status;
    m_shape.vertices.erase(m_shape.vertices.begin() + index);
    return Status::Ok;
}

Status Polyline::setPointAt(unsigned int index, const geom::Point2d& point) {
    Status status;
    if (PolylineVertex* vertex = vertexForWrite(index, status))
        vertex->point = point;
    return status;
}

Status Polyline::setBulgeAt(unsigned int index, double bulge) {
    Status status;
    if (PolylineVertex* vertex = vertexForWrite(index, status))
        vertex->bulge = bulge;
    return status;
}

Status Polyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    Status status;
    PolylineVertex* vertex = vertexForWrite(index, status);
    if (!vertex)
        return status;
    // The index is checked before the widths, and a refusal leaves both widths of the vertex as
    // they were.
    if (startWidth < 0 || endWidth < 0)
        return Status::InvalidInput;
    vertex->startWidth = startWidth;
    vertex->endWidth = endWidth;
    return Status::Ok;
}

Status Polyline::setClosed(bool closed) {
    return assignFlag(m_shape.flags, PolylineShape::kClosedFlag, closed);
}

Status Polyline::setPlinegen(bool plinegen) {
    return assignFlag(m_shape.flags, PolylineShape::kPlinegenFlag, plinegen);
}

Status Polyline::setElevation(double elevation) {
    return assign(m_shape.elevation, elevation);
}

Status Polyline::setConstantWidth(double width) {
    // Vertex widths are overwritten only when the new width is accepted, so a refused negative
    // width leaves them as they were.
    const Status status = assign(m_constantWidth, width, width >= 0);
    if (status == Status::Ok)
        for (PolylineVertex& vertex : m_shape.vertices)
            vertex.startWidth = vertex.endWidth = width;
    return status;
}

Status Polyline::setThickness(double thickness) {
    return assign(m_shape.thickness, thickness);
}

Status Polyline::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_shape.normal, normal);
}

Status Polyline::setShape(PolylineShape shape) {
    // Settling the copy first means a shape that fails is never stored. The constant width is not
    // part of the shape and is untouched.
    const bool valid = shape.settle() == Status::Ok;
    return assign(m_shape, shape, valid);
}

Status Polyline::settleFields() {
    // The constant width's own setter would spread it over the vertices, which keep the widths the
    // list gave them.
    if (m_constantWidth < 0)
        return Status::InvalidInput;
    return m_shape.settle();
}

void Polyline::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbPolyline");
    // The vertex count is taken from the list each time rather than kept as a field.
    visitor.derived(dxf::kInt32, static_cast<int>(numVerts()));
    visitor.int16(dxf::kInt16, m_shape.flags);
    defaultedField(visitor, 43, m_constantWidth, 0.0, &FieldVisitor::real);
    defaultedField(visitor, dxf::kElevation, m_shape.elevation, 0.0, &FieldVisitor::real);
    defaultedField(visitor, dxf::kThickness, m_shape.thickness, 0.0, &FieldVisitor::real);
    // The vertex groups sit between the thickness and the normal in the record.
    m_shape.vertexFields(visitor);
    defaultedField(visitor, dxf::kNormal, m_shape.normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
}

Status Polyline::getGeomExtents(geom::Extents3d& extents) const {
    return m_shape.extents(extents, m_constantWidth);
}

bool Polyline::worldDraw(WorldDraw* context) const {
    m_shape.draw(context, m_constantWidth);
    return true;
}

Status Polyline::transformBy(const geom::Matrix3d& xform) {
    Status status = checkWritable();
    if (status == Status::Ok)
        status = m_shape.transformBy(xform);
    // The constant width scales only once the shape has accepted the transform, so a refused
    // transform leaves it unchanged too.
    if (status == Status::Ok)
        m_constantWidth *= xform.scale();
    return status;
}

Status Polyline::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                                const geom::Point3d& lastPoint, const geom::Matrix3d&,
                                std::vector<geom::Point3d>& snapPoints, std::vector<int>& geometryIds) const {
    // The selection marker and view transform are ignored, so the snaps come from the shape alone.
    addPolylineSnaps(m_shape, mode, pickPoint, lastPoint, snapPoints, geometryIds);
    return Status::Ok;
}

Status Polyline::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    // All indices are checked against the vertex count before any vertex moves.
    if (const Status status = checkGripMove(indices, numVerts()); status != Status::Ok)
        return status;
    m_shape.moveVertices(indices, offset);
    return Status::Ok;
}

Status Polyline::getGripPoints(std::vector<geom::Point3d>& points) const {
    m_shape.gripPoints(points);
    return Status::Ok;
}

} // namespace cad
