#pragma once
// The plan (world XY) geometry by which picks and windows measure entities: pieces that run
// straight or along a circular arc from a start to an end point, and polygons. A piece's bulge is 0
// for a straight piece, else the tangent of a quarter of the arc's included angle, positive when
// the arc runs counter-clockwise; a piece whose ends coincide stands for a single point. A straight
// piece may run on without end past its end point (a ray), or past both (a construction line).

#include "geom/Point2d.h"

#include <cstdint>
#include <vector>

namespace cad {

enum class PieceReach : std::uint8_t { Bounded, PastEnd, BothWays };

struct PlanPiece {
    geom::Point2d start;
    geom::Point2d end;
    double bulge = 0;
    PieceReach reach = PieceReach::Bounded;
};

using PlanPolygon = std::vector<geom::Point2d>;

// The shortest distance from the point to the piece.
double distanceToPiece(const PlanPiece& piece, const geom::Point2d& point);
// True when the piece and the straight segment from a to b cross or touch.
bool pieceMeetsSegment(const PlanPiece& piece, const geom::Point2d& a, const geom::Point2d& b);
// True when the point lies inside the polygon or on its boundary.
bool polygonContains(const PlanPolygon& polygon, const geom::Point2d& point);
// True when every point of the piece lies inside the polygon or on its boundary: never for a piece
// without end.
bool pieceInsidePolygon(const PlanPiece& piece, const PlanPolygon& polygon);
// True when the segment from a to b passes through the inside of the box, not only along or
// against its sides. A box of no width or no height is a segment: passing through it is crossing it.
bool segmentEntersBox(const geom::Point2d& a, const geom::Point2d& b, const geom::Point2d& boxMin,
                      const geom::Point2d& boxMax);

} // namespace cad
