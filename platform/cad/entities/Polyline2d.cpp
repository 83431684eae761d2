/*
 * Implements the old-style 2-D polyline over the same PolylineShape as the lightweight polyline,
 * but without a constant width. It also converts between the two kinds. A conversion copies the
 * common properties and the shape into a new entity. convertToLightweight then puts the new
 * lightweight polyline in the database in place of the 2-D one. Unlike the lightweight polyline,
 * fields writes elevation, thickness and normal every time.
 */
#include "cad/entities/Polyline2d.h"

#include "cad/Database.h"
#include "cad/entities/CurveSnaps.h"
#include "cad/entities/Polyline.h"

#include <memory>
#include <utility>

namespace cad {

CAD_RX_DEFINE(Polyline2d, Curve, "POLYLINE")

Status Polyline2d::setClosed(bool closed) {
    return assignFlag(m_shape.flags, PolylineShape::kClosedFlag, closed);
}

Status Polyline2d::setShape(PolylineShape shape) {
    const bool valid = shape.settle() == Status::Ok;
    return assign(m_shape, shape, valid);
}

Status Polyline2d::settleFields() {
    return m_shape.settle();
}

void Polyline2d::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDb2dPolyline");
    visitor.int16(dxf::kInt16, m_shape.flags);
    visitor.real(dxf::kElevation, m_shape.elevation);
    visitor.real(dxf::kThickness, m_shape.thickness);
    m_shape.vertexFields(visitor);
    visitor.vector(dxf::kNormal, m_shape.normal);
}

Status Polyline2d::getGeomExtents(geom::Extents3d& extents) const {
    // No width is passed, because there is no constant width to add to the vertex widths.
    return m_shape.extents(extents);
}

bool Polyline2d::worldDraw(WorldDraw* context) const {
    m_shape.draw(context);
    return true;
}

Status Polyline2d::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    return status == Status::Ok ? m_shape.transformBy(xform) : status;
}

Status Polyline2d::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                                  const geom::Point3d& lastPoint, const geom::Matrix3d&,
                                  std::vector<geom::Point3d>& snapPoints,
                                  std::vector<int>& geometryIds) const {
    addPolylineSnaps(m_shape, mode, pickPoint, lastPoint, snapPoints, geometryIds);
    return Status::Ok;
}

Status Polyline2d::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, numVerts()); status != Status::Ok)
        return status;
    m_shape.moveVertices(indices, offset);
    return Status::Ok;
}

Status Polyline2d::getGripPoints(std::vector<geom::Point3d>& points) const {
    m_shape.gripPoints(points);
    return Status::Ok;
}

namespace {

template <class To, class From> To* convertedCopy(const From& source) {
    auto* made = new To;
    made->setPropertiesFrom(source);
    // Only the common properties and the shape are copied, so a lightweight polyline made from a
    // 2-D one keeps a constant width of zero.
    made->setShape(source.shape());
    return made;
}

// Puts a converted copy of the entity `id` in its place in the drawing, under its id.
template <class From, class To> Status handOverConverted(ObjectId id, To* (*convert)(const From&)) {
    From* source = nullptr;
    // Nothing is built until the source is open for write.
    if (const Status status = Database::openObject(source, id, OpenMode::ForWrite); status != Status::Ok)
        return status;
    std::unique_ptr<To> replacement(convert(*source));
    // On a failed hand-over the source is closed and stays in the drawing, and the unique_ptr
    // deletes the unused replacement.
    if (const Status status = Database::handOverTo(source, replacement.get()); status != Status::Ok) {
        source->close();
        return status;
    }
    // After a successful hand-over the replacement holds the source's place, so the source object
    // is deleted rather than closed. The replacement is released from the unique_ptr and closed,
    // and its close status is the result.
    delete source;
    return replacement.release()->close();
}

} // namespace

Polyline* lightweightFrom(const Polyline2d& source) {
    return convertedCopy<Polyline>(source);
}

Polyline2d* polyline2dFrom(const Polyline& source) {
    return convertedCopy<Polyline2d>(source);
}

Status convertToLightweight(ObjectId id) {
    // From and To are deduced from lightweightFrom, so the id is opened as a Polyline2d.
    return handOverConverted(id, &lightweightFrom);
}

} // namespace cad
