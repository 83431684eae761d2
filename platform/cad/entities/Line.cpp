/*
 * Implements a line stored as two world points with a thickness and a unit normal. Setters store
 * through assign. fields gives the one field order that filing and listing walk. Extents, drawing,
 * clipping and snaps all work from the two ends. Grips are numbered 0 for the start, 1 for the end
 * and 2 for the middle.
 */
#include "cad/entities/Line.h"

#include "cad/entities/ClipBoundary.h"
#include "cad/entities/CurveSnaps.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

CAD_RX_DEFINE(Line, Curve, "LINE")

Status Line::setStartPoint(const geom::Point3d& point) {
    return assign(m_start, point);
}

Status Line::setEndPoint(const geom::Point3d& point) {
    return assign(m_end, point);
}

Status Line::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Line::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status Line::settleFields() {
    // Passing the stored normal back through setNormal gives a normal read from a file or a list
    // the same zero check and normalization as one that is set directly.
    return setNormal(m_normal);
}

void Line::fields(FieldVisitor& visitor) {
    // This order is the order of both the binary filing and the entity list, so moving a field
    // changes the file layout.
    visitor.subclass("AcDbLine");
    defaultedField(visitor, dxf::kThickness, m_thickness, 0.0, &FieldVisitor::real);
    visitor.point(10, m_start);
    visitor.point(11, m_end);
    defaultedField(visitor, dxf::kNormal, m_normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
}

Status Line::getGeomExtents(geom::Extents3d& extents) const {
    extents = geom::Extents3d{};
    extents.addPoint(m_start).addPoint(m_end);
    addExtrusion(extents, m_normal, m_thickness);
    return Status::Ok;
}

bool Line::worldDraw(WorldDraw* context) const {
    context->geometry().polyline({m_start, m_end});
    return true;
}

ClipResult Line::clipTo(const ClipBoundary& boundary, std::vector<Entity*>& pieces) const {
    const geom::Point2d start = m_start.convert2d();
    const geom::Point2d end = m_end.convert2d();
    // Crossings are parameters along start to end in plan. With 0 and 1 added, crossings {0.25,
    // 0.75} give the spans 0–0.25, 0.25–0.75 and 0.75–1. Each span's midpoint (0.125, 0.5, 0.875)
    // is tested against the boundary.
    std::vector<double> cuts = boundary.crossings(start, end);
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(1);
    auto at = [this](double t) { return m_start + (m_end - m_start) * t; };
    std::vector<std::pair<double, double>> inside;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        if (boundary.contains(at((cuts[i] + cuts[i + 1]) / 2).convert2d()))
            inside.emplace_back(cuts[i], cuts[i + 1]);
    if (inside.empty())
        return ClipResult::Outside;
    // A single inside span covering 0 to 1 means the boundary never cut the line, so no copies are
    // made.
    if (inside.size() == 1 && inside.front() == std::pair<double, double>(0, 1))
        return ClipResult::Whole;
    for (const auto& [from, to] : inside) {
        // A clone that fails is skipped, so there can be fewer pieces than inside spans.
        auto* piece = static_cast<Line*>(cloneEntity());
        if (!piece)
            continue;
        // The ends are interpolated in 3D, so z follows the same fraction as the plan cut.
        piece->m_start = at(from);
        piece->m_end = at(to);
        pieces.push_back(piece);
    }
    return ClipResult::Cut;
}

Status Line::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    // The normal and the thickness are transformed together, so the extrusion keeps its direction
    // and length under the transform.
    transformExtrusion(xform, m_normal, m_thickness);
    return Status::Ok;
}

Status Line::getGripPoints(std::vector<geom::Point3d>& points) const {
    // The qualified call skips any override, which keeps grips 0 and 1 as the two ends that
    // moveGripPointsAt expects.
    Line::getStretchPoints(points);
    points.push_back(m_start + (m_end - m_start) * 0.5);
    return Status::Ok;
}

Status Line::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, 3); status != Status::Ok)
        return status;
    // The middle grip moves both ends once each, even when an end grip is listed along with it.
    const bool whole = listsGrip(indices, 2);
    if (whole || listsGrip(indices, 0))
        m_start += offset;
    if (whole || listsGrip(indices, 1))
        m_end += offset;
    return Status::Ok;
}

Status Line::getStretchPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_start);
    points.push_back(m_end);
    return Status::Ok;
}

Status Line::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                            const geom::Point3d& lastPoint, const geom::Matrix3d&,
                            std::vector<geom::Point3d>& snapPoints, std::vector<int>& geometryIds) const {
    // The whole line is one segment piece with geometry id 0.
    addPieceSnaps(CurvePiece::segment(m_start, m_end), mode, pickPoint, lastPoint, 0, snapPoints,
                  geometryIds);
    return Status::Ok;
}

} // namespace cad
