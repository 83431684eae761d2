/*
 * Works out, once for lightweight and 2-D polylines, how their vertices become stored fields,
 * extents, drawing, transforms, grips and curve pieces. Vertices live as 2-D points in the plane
 * of the normal: toWorld lifts them to the elevation and maps them out through the normal, while
 * draw pushes a plane-to-world transform and draws in plane coordinates. Segment i runs from
 * vertex i to vertex i+1, wrapping to vertex 0 only when closed, and its bulge and widths come
 * from vertex i. The band the widths cover comes from polylineBandFaces, in plane coordinates, for
 * both extents and drawing.
 */
#include "cad/entities/PolylineShape.h"

#include "cad/entities/NormalPlane.h"
#include "cad/entities/PolylineBand.h"
#include "cad/graphics/WorldDraw.h"

#include <cmath>

namespace cad {

unsigned int PolylineShape::segmentCount() const {
    const auto count = static_cast<unsigned int>(vertices.size());
    // An open shape with n vertices has n-1 segments and a closed one n; zero vertices give zero
    // either way, so the unsigned subtraction never wraps.
    return isClosed() || count == 0 ? count : count - 1;
}

geom::Point3d PolylineShape::toWorld(const geom::Point2d& point) const {
    return objectToWorld(normal, point.to3d(elevation));
}

void PolylineShape::vertexFields(FieldVisitor& visitor) {
    fieldGroup(visitor, vertices, [&visitor](PolylineVertex& vertex) {
        visitor.point2d(10, vertex.point);
        defaultedField(visitor, 40, vertex.startWidth, 0.0, &FieldVisitor::real);
        defaultedField(visitor, 41, vertex.endWidth, 0.0, &FieldVisitor::real);
        defaultedField(visitor, 42, vertex.bulge, 0.0, &FieldVisitor::real);
    });
}

Status PolylineShape::settle() {
    for (const PolylineVertex& vertex : vertices)
        if (vertex.startWidth < 0 || vertex.endWidth < 0)
            return Status::InvalidInput;
    if (normal.isZeroLength())
        return Status::InvalidInput;
    normal = normal.normal();
    return Status::Ok;
}

Status PolylineShape::extents(geom::Extents3d& extents, double constantWidth) const {
    extents = geom::Extents3d{};
    if (vertices.empty())
        return Status::NotApplicable;
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PolylineVertex& vertex = vertices[i];
        extents.addPoint(toWorld(vertex.point));
        const bool lastSegment = i + 1 == count;
        // Only a bulged segment adds its arc; the last vertex of an open shape starts no segment,
        // so its bulge is passed over.
        if (vertex.bulge == 0 || (lastSegment && !isClosed()))
            continue;
        const BulgeArc arc = bulgeArc(vertex.point, vertices[lastSegment ? 0 : i + 1].point, vertex.bulge);
        addArcExtents(extents, toWorld(arc.center), arc.radius, normal, arc.startAngle, arc.endAngle);
    }
    // The band's corners can stand outside the centre line: a width of 2 on a straight segment
    // reaches 1 to each side.
    for (const BandFace& face : polylineBandFaces(*this, constantWidth))
        for (const geom::Point2d& corner : face)
            extents.addPoint(toWorld(corner));
    addExtrusion(extents, normal, thickness);
    return Status::Ok;
}

void PolylineShape::draw(WorldDraw* context, double constantWidth) const {
    WorldGeometry& geometry = context->geometry();
    // Drawn in the shape's own plane, at its elevation.
    geometry.pushModelTransform(geom::Matrix3d::planeToWorld(normal));
    const auto inPlane = [this](const geom::Point2d& point) { return point.to3d(elevation); };
    const std::size_t count = vertices.size();
    std::vector<geom::Point3d> run;
    // The first vertex opens a run; each straight segment extends it, and a bulged one ends it at
    // the arc's start, draws the arc and opens a new run at the arc's end.
    if (count > 0)
        run.push_back(inPlane(vertices[0].point));
    for (std::size_t i = 0; i < segmentCount(); ++i) {
        const PolylineVertex& from = vertices[i];
        const geom::Point2d& to = vertices[(i + 1) % count].point;
        // A bulged segment whose ends coincide is drawn as a straight step of no length rather
        // than as an arc.
        if (from.bulge == 0 || from.point == to) {
            run.push_back(inPlane(to));
            continue;
        }
        if (run.size() > 1)
            geometry.polyline(run);
        const BulgeArc arc = bulgeArc(from.point, to, from.bulge);
        geometry.circularArc(inPlane(arc.center), arc.radius, geom::Vector3d::kZAxis,
                             {std::cos(arc.startAngle), std::sin(arc.startAngle), 0},
                             sweepAngle(arc.startAngle, arc.endAngle));
        run.assign({inPlane(to)});
    }
    // A lone vertex is still drawn as a one-point polyline, while a run holding only the point
    // after an arc draws nothing.
    if (run.size() > 1 || count == 1)
        geometry.polyline(run);
    for (const BandFace& face : polylineBandFaces(*this, constantWidth))
        geometry.polygon({inPlane(face[0]), inPlane(face[1]), inPlane(face[2]), inPlane(face[3])});
    geometry.popModelTransform();
}

Status PolylineShape::transformBy(const geom::Matrix3d& xform) {
    // Non-uniform scaling would turn arcs into ellipses, which bulges cannot describe, so the
    // shape is left unchanged.
    if (!xform.isUniScaledOrtho())
        return Status::NotApplicable;
    geom::Vector3d newNormal = normal;
    transformExtrusion(xform, newNormal, thickness);
    // From the old plane's coordinates to the new plane's, through the world.
    const geom::Matrix3d planeToPlane =
        geom::Matrix3d::worldToPlane(newNormal) * xform * geom::Matrix3d::planeToWorld(normal);
    const double scale = xform.scale();
    // A reflection reverses each arc's direction, so every bulge changes sign: 0.5 becomes -0.5.
    const double turn = xform.isMirroring() ? -1 : 1;
    for (PolylineVertex& vertex : vertices) {
        // Each point is lifted to its elevation, taken through the world into the new plane, and
        // its z dropped.
        vertex.point = vertex.point.to3d(elevation).transformBy(planeToPlane).convert2d();
        vertex.startWidth *= scale;
        vertex.endWidth *= scale;
        vertex.bulge *= turn;
    }
    // The new elevation is the height at which the old plane's origin, raised to its elevation,
    // lands in the new plane.
    elevation = geom::Point3d{0, 0, elevation}.transformBy(planeToPlane).z;
    normal = newNormal;
    return Status::Ok;
}

void PolylineShape::gripPoints(std::vector<geom::Point3d>& points) const {
    for (const PolylineVertex& vertex : vertices)
        points.push_back(toWorld(vertex.point));
}

void PolylineShape::moveVertices(const std::vector<int>& indices, const geom::Vector3d& offset) {
    const geom::Vector3d shift = offset.transformedBy(geom::Matrix3d::worldToPlane(normal));
    // The marks stop an index listed twice from moving its vertex twice; every index is used
    // directly and must be in range.
    std::vector<bool> moved(vertices.size());
    for (int index : indices) {
        if (moved[index])
            continue;
        vertices[index].point += geom::Vector2d{shift.x, shift.y};
        moved[index] = true;
    }
}

void PolylineShape::pieces(std::vector<CurvePiece>& pieces) const {
    for (unsigned int i = 0; i < segmentCount(); ++i)
        if (std::optional<CurvePiece> piece = segmentPiece(i))
            pieces.push_back(*piece);
}

std::optional<CurvePiece> PolylineShape::segmentPiece(unsigned int index) const {
    if (index >= segmentCount())
        return std::nullopt;
    const PolylineVertex& from = vertices[index];
    const geom::Point2d& to = vertices[(index + 1) % vertices.size()].point;
    // Coincident ends give no piece, so pieces skips such segments; the wrap to vertex 0 gives a
    // closed shape its closing segment.
    if (from.point == to)
        return std::nullopt;
    if (from.bulge == 0)
        return CurvePiece::segment(toWorld(from.point), toWorld(to));
    const BulgeArc arc = bulgeArc(from.point, to, from.bulge);
    return CurvePiece::arc(toWorld(arc.center), arc.radius, normal, planeDirection(normal, arc.startAngle),
                           sweepAngle(arc.startAngle, arc.endAngle));
}

} // namespace cad
