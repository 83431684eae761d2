#pragma once
// The curves of an entity as pieces in world coordinates: straight segments and circular arcs. A
// piece is bounded, or unbounded where an intersection extends its entity: a segment then stands
// for the whole line through its ends and an arc for its whole circle. Entity intersections and
// explosions are built on these pieces.

#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <vector>

namespace cad {

class Entity;

struct CurvePiece {
    enum class Kind { Segment, Arc };
    Kind kind = Kind::Segment;
    // A segment runs from start to end.
    geom::Point3d start;
    geom::Point3d end;
    // An arc turns counter-clockwise, seen from the tip of its unit normal, from the unit direction
    // startDirection about the center by sweep radians; a circle is an arc of sweep 2pi.
    geom::Point3d center;
    double radius = 0;
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    geom::Vector3d startDirection = geom::Vector3d::kXAxis;
    double sweep = 0;
    bool bounded = true;

    static CurvePiece segment(const geom::Point3d& start, const geom::Point3d& end);
    static CurvePiece arc(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                          const geom::Vector3d& startDirection, double sweep);
    // The point of an arc at `angle` from its start direction.
    geom::Point3d arcPointAt(double angle) const;
};

// A bulged polyline segment in the polyline's own plane: the circle it runs on and its angles,
// start to end counter-clockwise (a negative bulge runs clockwise, so its ends are exchanged).
struct BulgeArc {
    geom::Point2d center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    // Walked from the segment's start: the angle there, and the turn to its end (negative
    // clockwise, as a negative bulge turns).
    double fromAngle = 0;
    double turn = 0;
};
BulgeArc bulgeArc(const geom::Point2d& from, const geom::Point2d& to, double bulge);

// The pieces an entity gives (Entity::getCurvePieces). A line, circle, arc, lightweight or 2-D
// polyline gives them in drawing order, a polyline one piece per segment with a length, a closed
// one ending with the segment back to its first vertex. False, with nothing added, for entities
// without curves.
// Extended, a line and an arc become unbounded, and so do the first and the last piece of an open
// polyline; a closed polyline and a circle stay as they are.
bool curvePiecesOf(const Entity& entity, bool extended, std::vector<CurvePiece>& pieces);

} // namespace cad
