/*
 * Wraps the lightweight polyline so that the host's calls on it can be seen. Each override notes
 * its call through record, under the entity's handle or "new", then passes the same arguments to
 * Polyline and returns its result unchanged. The only state of its own is the tag, which fields
 * adds after the polyline's own fields.
 */
#include "ProbePolyline.h"

#include "ProbeCalls.h"

#include "cad/FieldVisitor.h"

using cad::Status;
using probe::record;

CAD_RX_DEFINE_FULL(ProbePolyline, cad::Polyline, "PROBEPOLYLINE", "CustomEntityProbe", 1, 0, 1023,
                   new ProbePolyline)

void ProbePolyline::fields(cad::FieldVisitor& visitor) {
    // The polyline's fields come first, then the subclass marker and the tag, so every visitor
    // meets the base data before the probe's.
    Polyline::fields(visitor);
    visitor.subclass("ProbePolyline");
    visitor.text(1, m_tag);
}

bool ProbePolyline::worldDraw(cad::WorldDraw* context) const {
    // Noting before delegating puts the call in the record even when the base call fails.
    record(*this, "worldDraw");
    return Polyline::worldDraw(context);
}

Status ProbePolyline::getGeomExtents(geom::Extents3d& extents) const {
    record(*this, "getGeomExtents");
    return Polyline::getGeomExtents(extents);
}

Status ProbePolyline::getGripPoints(std::vector<geom::Point3d>& points) const {
    record(*this, "getGripPoints");
    return Polyline::getGripPoints(points);
}

Status ProbePolyline::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    record(*this, "moveGripPointsAt");
    return Polyline::moveGripPointsAt(indices, offset);
}

Status ProbePolyline::getStretchPoints(std::vector<geom::Point3d>& points) const {
    record(*this, "getStretchPoints");
    return Polyline::getStretchPoints(points);
}

Status ProbePolyline::moveStretchPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    record(*this, "moveStretchPointsAt");
    return Polyline::moveStretchPointsAt(indices, offset);
}

Status ProbePolyline::getOsnapPoints(cad::OsnapMode mode, int marker, const geom::Point3d& pick,
                                     const geom::Point3d& last, const geom::Matrix3d& view,
                                     std::vector<geom::Point3d>& points,
                                     std::vector<int>& geometryIds) const {
    // The snap mode is noted as its integer value, the same way the marker notes it.
    record(*this, "getOsnapPoints " + std::to_string(static_cast<int>(mode)));
    return Polyline::getOsnapPoints(mode, marker, pick, last, view, points, geometryIds);
}

Status ProbePolyline::transformBy(const geom::Matrix3d& xform) {
    record(*this, "transformBy");
    // The note comes first, so transformBy is recorded even when the base refuses the matrix.
    return Polyline::transformBy(xform);
}

Status ProbePolyline::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    record(*this, "getTransformedCopy");
    return Polyline::getTransformedCopy(xform, copy);
}

Status ProbePolyline::explode(std::vector<cad::Entity*>& pieces) const {
    record(*this, "explode");
    return Polyline::explode(pieces);
}

void ProbePolyline::list() const {
    record(*this, "list");
    Polyline::list();
}
