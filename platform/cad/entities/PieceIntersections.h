#pragma once
// Where two curve pieces meet, in space or as projected onto a plane. Pieces in one plane meet in
// that plane; a segment that pierces an arc's plane meets it where it crosses the arc; arcs in
// planes that cross meet where the line of the planes crosses both. Parallel and overlapping
// segments, and concentric arcs, do not meet.

#include "cad/entities/CurvePieces.h"
#include "geom/Plane.h"

#include <vector>

namespace cad {

// Appends the points where `a` meets `b`, taken on `a`, at most two. With a projection plane both
// pieces are first projected onto it along its normal, and the points found there are taken back
// onto `a` along the normal. False, with nothing added, when a projected arc would be an ellipse
// (its plane is not parallel to the projection plane) or the plane has no normal.
bool intersectPieces(const CurvePiece& a, const CurvePiece& b, const geom::Plane* projection,
                     std::vector<geom::Point3d>& points);

} // namespace cad
