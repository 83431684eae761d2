#pragma once
// KQTCurve: queries on curve entities (lines, arcs, circles, polylines) named by id: their ends,
// the distance along them to a point, their direction at a point, and where two entities meet,
// ordered along the second. An entity that does not open or is not a curve gives a neutral result.

#include "cad/Vocabulary.h"

class KQTCurve {
public:
    // 1 when pt is the curve's start or end point, else 0.
    static int IsLineStartEnd(cad::ObjectId id, geom::Point3d pt);
    // The curve's start and end point; both untouched when it is no curve.
    static void GetLineStartEnd(cad::ObjectId id, geom::Point3d& start, geom::Point3d& end);
    // The distance along the curve from its start to pt; -1 when pt is not on it.
    static double DisPtInCurve(geom::Point3d& pt, cad::ObjectId id);
    // The direction angle in plan from the point 0.001 further along the curve to the point 0.001
    // back: the tangent at pt turned by pi. Within 0.001 of an end the curve's end stands in for the
    // neighbour beyond it; a point off the curve measures between two origins. 0 for no curve.
    static double perpVector(geom::Point3d& pt, cad::ObjectId id);
    // Fills pts with the points where a meets b, projected onto b's plane when it has one, in order
    // of their distance along b; the number of points (0, pts untouched, for a null or invalid id).
    static int Get2EntInterset(cad::Point3dArray& pts, cad::ObjectId a, cad::ObjectId b);
};
