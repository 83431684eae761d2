#pragma once
// Object snap points on a curve piece, as lines, arcs, circles and polyline segments offer them:
// the ends and the middle of a piece that is not a full circle, the centre of an arc, the foot of
// the perpendicular from the last point where it lies on the piece, and the point of the piece
// nearest to the pick. Pieces are in world coordinates, so an arc is measured in its own plane.

#include "cad/Entity.h"
#include "cad/entities/CurvePieces.h"
#include "cad/entities/PolylineShape.h"

#include <vector>

namespace cad {

// Appends the piece's snap points of the mode, each with `geometryId`; modes the piece does not
// answer add nothing.
void addPieceSnaps(const CurvePiece& piece, OsnapMode mode, const geom::Point3d& pick,
                   const geom::Point3d& last, int geometryId, std::vector<geom::Point3d>& points,
                   std::vector<int>& geometryIds);

// Appends the snap points of a polyline's shape, both polyline kinds': every vertex is an end, and
// every segment with a length gives its middle (a bulged one the middle of its arc), centre,
// perpendicular feet and nearest point as a line or an arc does. Each point's geometry id is the
// index of its segment (for an end, the segment that starts there, the last one at an open
// polyline's last vertex).
void addPolylineSnaps(const PolylineShape& shape, OsnapMode mode, const geom::Point3d& pick,
                      const geom::Point3d& last, std::vector<geom::Point3d>& points,
                      std::vector<int>& geometryIds);

} // namespace cad
