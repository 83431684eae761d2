// CKQEnt's intersections of two entities, a block reference taken by the entities inside it.

#include "toolkit/CKQEnt.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"

#include <memory>

namespace {

using cad::Status;

// Statuses the host has no name for here.
constexpr Status kNullEntity = static_cast<Status>(20);
// Returned by CalIntersection when a block reference and the other entity share no point.
constexpr Status kNoPointFound = static_cast<Status>(33);

// The reference's transform with every axis as long as its X axis: the reference is measured as if
// scaled by its X factor in every direction.
geom::Matrix3d uniformlyScaled(const geom::Matrix3d& xform) {
    geom::Point3d origin;
    geom::Vector3d x, y, z;
    xform.getCoordSystem(origin, x, y, z);
    const double length = x.length();
    // Example: an X axis of length 2 and a Y axis of length 3 give three axes of length 2, so a
    // reference scaled 2 by 3 is measured at 2 in both directions.
    return geom::Matrix3d::coordSystem(origin, x, y.normal() * length, z.normal() * length);
}

Status referenceIntersection(cad::Point3dArray& pts, cad::BlockReference* ref, cad::Entity* ent,
                             geom::Plane* plane) {
    // Turns the point count into a status: any point found gives Ok.
    return CKQEnt::RefIntersectWith(pts, ref, ent, plane) > 0 ? Status::Ok : kNoPointFound;
}

} // namespace

int CKQEnt::RefIntersectWith(cad::Point3dArray& pts, cad::BlockReference* ref, cad::Entity* ent,
                             geom::Plane* plane) {
    if (!ent || !ref)
        return 0;
    // pts is cleared only after the null checks, so a null pointer leaves the caller's points as
    // they were. A block that does not open returns 0 with pts already emptied.
    pts.clear();
    const geom::Matrix3d xform = uniformlyScaled(ref->blockTransform());
    cad::ObjectPtr<cad::BlockTableRecord> block(ref->blockTableRecord(), cad::OpenMode::ForRead);
    if (!block)
        return 0;
    const cad::ObjectIdArray entities = block->entityIds();
    // The block record is closed before its entities are opened one by one.
    block.close();
    for (cad::ObjectId id : entities) {
        cad::ObjectPtr<cad::Entity> inner(id, cad::OpenMode::ForRead);
        // An inner entity that does not open ends the loop; the points found so far are kept and
        // counted.
        if (!inner)
            break;
        // A clone is moved into place, so the block's own entity is never transformed. unique_ptr
        // frees the clone at the end of each pass.
        std::unique_ptr<cad::Entity> placed(inner->cloneEntity());
        if (!placed || placed->transformBy(xform) != Status::Ok)
            continue;
        cad::Point3dArray found;
        if (cad::intersectWith(*ent, *placed, cad::Intersect::OnBothOperands, found, plane) == Status::Ok)
            pts.insert(pts.end(), found.begin(), found.end());
    }
    return static_cast<int>(pts.size());
}

Status CKQEnt::CalIntersection(cad::Point3dArray& pts, cad::Entity* a, cad::Entity* b, cad::Intersect,
                               geom::Plane* plane) {
    if (!a || !b)
        return kNullEntity;
    if (a == b)
        return Status::InvalidInput;
    pts.clear();
    // Whichever operand is the reference, the other entity is passed as ent, so swapping a and b
    // gives the same points.
    auto* refA = cad::rxCast<cad::BlockReference>(a);
    auto* refB = cad::rxCast<cad::BlockReference>(b);
    if (refA && refB)
        return Status::InvalidInput;
    if (refA)
        return referenceIntersection(pts, refA, b, plane);
    if (refB)
        return referenceIntersection(pts, refB, a, plane);
    return cad::intersectWith(*a, *b, cad::Intersect::OnBothOperands, pts, plane);
}
