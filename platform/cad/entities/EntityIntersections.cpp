/*
 * Finds where two entities meet. Both entities are broken into curve pieces, each extended as the
 * mode asks. Every pair of pieces is then intersected, and repeated points are dropped. The free
 * intersectWith only forwards to the member. Pieces come from getCurvePieces, and pairs go through
 * intersectPieces with the optional projection plane.
 */
#include "cad/entities/EntityIntersections.h"

#include "cad/Entity.h"
#include "cad/entities/CurvePieces.h"
#include "cad/entities/PieceIntersections.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Points closer than this (relative to their size) are one point: a crossing at a polyline vertex
// is found by both segments that meet there.
constexpr double kSamePoint = 1e-9;

bool alreadyFound(const std::vector<geom::Point3d>& found, const geom::Point3d& p) {
    // The tolerance grows with the point's largest coordinate but never falls below kSamePoint.
    // For example, it is 1e-6 at (1000, 0, 0) and 1e-9 at the origin.
    const double tol = kSamePoint * std::max({1.0, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    return std::ranges::any_of(found, [&](const geom::Point3d& q) { return q.distanceTo(p) <= tol; });
}

} // namespace

Status intersectWith(const Entity& self, const Entity& other, Intersect mode,
                     std::vector<geom::Point3d>& points, const geom::Plane* projection) {
    return self.intersectWith(other, mode, points, projection);
}

Status Entity::intersectWith(const Entity& other, Intersect mode, std::vector<geom::Point3d>& points,
                             const geom::Plane* projection) const {
    // A null projection means intersecting in space; only a plane that is given is checked.
    if (projection && !projection->isValid())
        return Status::InvalidInput;
    const bool extendThis = mode == Intersect::ExtendThis || mode == Intersect::ExtendBoth;
    const bool extendArgument = mode == Intersect::ExtendArgument || mode == Intersect::ExtendBoth;
    std::vector<CurvePiece> own, others;
    // When either entity has no curves, the call stops here, before anything is added to points.
    if (!getCurvePieces(extendThis, own) || !other.getCurvePieces(extendArgument, others))
        return Status::NotApplicable;
    std::vector<geom::Point3d> found;
    for (const CurvePiece& a : own)
        for (const CurvePiece& b : others)
            if (!intersectPieces(a, b, projection, found))
                return Status::NotImplemented;
    std::vector<geom::Point3d> distinct;
    // Duplicates are removed only among the new points, not against what points already held, and
    // the first occurrence keeps its place.
    for (const geom::Point3d& p : found)
        if (!alreadyFound(distinct, p))
            distinct.push_back(p);
    points.insert(points.end(), distinct.begin(), distinct.end());
    return Status::Ok;
}

} // namespace cad
