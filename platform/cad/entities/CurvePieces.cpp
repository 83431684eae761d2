/*
 * Turns lines, arcs, circles and the three polyline kinds into segment and arc pieces in world
 * coordinates, and builds each kind's CurveGeometry from the same pieces. getCurvePieces appends
 * to the caller's vector, so each kind records where its own pieces begin and extendEnds unbounds
 * only those. A circle ignores extension. bulgeArc gives the circle and the angles of a polyline's
 * bulged segment.
 */
#include "cad/entities/CurvePieces.h"

#include "cad/curves/CurveGeometry.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Polyline3d.h"
#include "geom/Angles.h"
#include "geom/Matrix3d.h"
#include "geom/Vector2d.h"

#include <cmath>
#include <utility>

namespace cad {

CurvePiece CurvePiece::segment(const geom::Point3d& start, const geom::Point3d& end) {
    CurvePiece piece;
    piece.start = start;
    piece.end = end;
    return piece;
}

CurvePiece CurvePiece::arc(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                           const geom::Vector3d& startDirection, double sweep) {
    CurvePiece piece;
    piece.kind = Kind::Arc;
    piece.center = center;
    piece.radius = radius;
    // The normal and the start direction are stored as unit vectors, so arcPointAt only has to
    // scale by the radius.
    piece.normal = normal.normal();
    piece.startDirection = startDirection.normal();
    piece.sweep = sweep;
    return piece;
}

geom::Point3d CurvePiece::arcPointAt(double angle) const {
    // The start direction is rotated counter-clockwise about the normal by the angle and scaled by
    // the radius; angle 0 gives the arc's start and sweep its end.
    return center + geom::Vector3d(startDirection).rotateBy(angle, normal) * radius;
}

BulgeArc bulgeArc(const geom::Point2d& from, const geom::Point2d& to, double bulge) {
    const geom::Vector2d chord = to - from;
    BulgeArc arc;
    // The centre lies off the chord's middle, to the left for a counter-clockwise bulge below one.
    arc.center = from + chord * 0.5 + chord.perpVector() * ((1 - bulge * bulge) / (4 * bulge));
    // For a bulge of 1 on a chord from (0,0) to (2,0), the centre's offset term (1 - 1) / 4
    // vanishes, so the centre is the chord's middle (1,0) and the radius is 2 * 2 / 4 = 1.
    arc.radius = chord.length() * (1 + bulge * bulge) / (4 * std::abs(bulge));
    arc.startAngle = (from - arc.center).angle();
    arc.endAngle = (to - arc.center).angle();
    arc.fromAngle = arc.startAngle;
    // A clockwise bulge is walked counter-clockwise from end to start, so the angles are exchanged
    // to keep startAngle to endAngle counter-clockwise; fromAngle, taken before the exchange,
    // still holds where the walk really starts.
    if (bulge < 0)
        std::swap(arc.startAngle, arc.endAngle);
    // The turn takes the bulge's sign, so it is negative for a segment that runs clockwise.
    arc.turn = sweepAngle(arc.startAngle, arc.endAngle) * (bulge < 0 ? -1 : 1);
    return arc;
}

namespace {

// Extended, the first and the last piece of what a curve added stand for their whole lines or
// circles.
void extendEnds(std::vector<CurvePiece>& pieces, std::size_t first, bool extended) {
    // first is the vector's size before this entity appended, so pieces from earlier entities stay
    // bounded. With a single piece, first and back are the same piece. With nothing appended,
    // nothing is marked.
    if (extended && pieces.size() > first) {
        pieces[first].bounded = false;
        pieces.back().bounded = false;
    }
}

CurvePiece arcPiece(const Arc& arc) {
    return CurvePiece::arc(arc.center(), arc.radius(), arc.normal(),
                           planeDirection(arc.normal(), arc.startAngle()),
                           sweepAngle(arc.startAngle(), arc.endAngle()));
}

CurvePiece circlePiece(const Circle& circle) {
    return CurvePiece::arc(circle.center(), circle.radius(), circle.normal(),
                           planeDirection(circle.normal(), 0), geom::kTwoPi);
}

bool polylinePieces(const PolylineShape& shape, bool extended, std::vector<CurvePiece>& pieces) {
    const std::size_t first = pieces.size();
    shape.pieces(pieces);
    // A closed polyline has no open ends, so extension never unbounds its pieces.
    extendEnds(pieces, first, extended && !shape.isClosed());
    return true;
}

} // namespace

bool curvePiecesOf(const Entity& entity, bool extended, std::vector<CurvePiece>& pieces) {
    return entity.getCurvePieces(extended, pieces);
}

bool Line::getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const {
    pieces.push_back(CurvePiece::segment(startPoint(), endPoint()));
    // pieces.size() - 1 is the index just pushed, so extension makes only this segment stand for
    // its whole line.
    extendEnds(pieces, pieces.size() - 1, extended);
    return true;
}

bool Arc::getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const {
    pieces.push_back(arcPiece(*this));
    extendEnds(pieces, pieces.size() - 1, extended);
    return true;
}

// A circle is whole already: extending it changes nothing.
bool Circle::getCurvePieces(bool, std::vector<CurvePiece>& pieces) const {
    pieces.push_back(circlePiece(*this));
    return true;
}

bool Polyline::getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const {
    return polylinePieces(shape(), extended, pieces);
}

bool Polyline2d::getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const {
    return polylinePieces(shape(), extended, pieces);
}

bool Polyline3d::getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const {
    const std::size_t first = pieces.size();
    const std::size_t count = m_vertices.size();
    // An open polyline of n vertices has n - 1 segments, and a closed one has n, the last wrapping
    // back to vertex 0 through the modulo. For example, one vertex gives no segment when open, and
    // one segment from the vertex to itself when closed. No vertices give no segments.
    const std::size_t segments = isClosed() || count == 0 ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i)
        if (const geom::Point3d& to = m_vertices[(i + 1) % count]; !(m_vertices[i] == to))
            pieces.push_back(CurvePiece::segment(m_vertices[i], to));
    extendEnds(pieces, first, extended && !isClosed());
    return true;
}

CurveGeometry Line::geometry() const {
    return CurveGeometry::ofPiece(CurvePiece::segment(startPoint(), endPoint()), startPoint(), endPoint(), 0);
}

CurveGeometry Arc::geometry() const {
    return CurveGeometry::ofPiece(arcPiece(*this), startPoint(), endPoint(), startAngle());
}

CurveGeometry Circle::geometry() const {
    const CurvePiece piece = circlePiece(*this);
    // A circle begins and ends at its point at angle 0, so that point is passed as both ends.
    return CurveGeometry::ofPiece(piece, piece.arcPointAt(0), piece.arcPointAt(0), 0);
}

CurveGeometry Polyline::geometry() const {
    return CurveGeometry::ofPolyline(shape());
}

CurveGeometry Polyline2d::geometry() const {
    return CurveGeometry::ofPolyline(shape());
}

CurveGeometry Polyline3d::geometry() const {
    // A 3-D polyline is measured from its vertex list and closed flag, not from a shape.
    return CurveGeometry::ofPoints(vertices(), isClosed());
}

} // namespace cad
