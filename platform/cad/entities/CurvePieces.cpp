#include "cad/entities/CurvePieces.h"

#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/PlaneGeometry.h"
#include "cad/entities/PolylineShape.h"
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
    piece.normal = normal.normal();
    piece.startDirection = startDirection.normal();
    piece.sweep = sweep;
    return piece;
}

geom::Point3d CurvePiece::arcPointAt(double angle) const {
    return center + geom::Vector3d(startDirection).rotateBy(angle, normal) * radius;
}

BulgeArc bulgeArc(const geom::Point2d& from, const geom::Point2d& to, double bulge) {
    const geom::Vector2d chord = to - from;
    BulgeArc arc;
    // The centre lies off the chord's middle, to the left for a counter-clockwise bulge below one.
    arc.center = from + chord * 0.5 + chord.perpVector() * ((1 - bulge * bulge) / (4 * bulge));
    arc.radius = chord.length() * (1 + bulge * bulge) / (4 * std::abs(bulge));
    arc.startAngle = (from - arc.center).angle();
    arc.endAngle = (to - arc.center).angle();
    if (bulge < 0)
        std::swap(arc.startAngle, arc.endAngle);
    return arc;
}

bool curvePiecesOf(const Entity& entity, bool extended, std::vector<CurvePiece>& pieces) {
    const std::size_t first = pieces.size();
    bool extendEnds = extended;
    if (const auto* line = rxCast<Line>(&entity)) {
        pieces.push_back(CurvePiece::segment(line->startPoint(), line->endPoint()));
    } else if (const auto* arc = rxCast<Arc>(&entity)) {
        pieces.push_back(CurvePiece::arc(arc->center(), arc->radius(), arc->normal(),
                                         planeDirection(arc->normal(), arc->startAngle()),
                                         sweepAngle(arc->startAngle(), arc->endAngle())));
    } else if (const auto* circle = rxCast<Circle>(&entity)) {
        pieces.push_back(CurvePiece::arc(circle->center(), circle->radius(), circle->normal(),
                                         planeDirection(circle->normal(), 0), geom::kTwoPi));
    } else if (const PolylineShape* polyline = polylineShapeOf(entity)) {
        polyline->pieces(pieces);
        extendEnds = extended && !polyline->isClosed();
    } else {
        return false;
    }
    if (extendEnds && pieces.size() > first) {
        pieces[first].bounded = false;
        pieces.back().bounded = false;
    }
    return true;
}

} // namespace cad
