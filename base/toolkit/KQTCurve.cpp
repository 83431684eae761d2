/*
 * Answers queries on curve entities named by id. Each opens the entity for read through curveOf
 * and gives 0, -1 or untouched outputs when it does not open. Get2EntInterset gets the meeting
 * points from CKQEnt::CalIntersection, projected onto the second entity's plane when it has one,
 * then has orderAlong sort them along that entity. perpVector takes its direction from two points
 * a small step either side of pt along the curve.
 */
#include "toolkit/KQTCurve.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Curve.h"
#include "cad/entities/EntityPlane.h"

#include <algorithm>
#include <utility>

namespace {

// The curve opened for read; null when it does not open or is no curve. Its queries are the
// entity's own, so a class derived from a curve kind is measured as it says.
cad::ObjectPtr<cad::Curve> curveOf(cad::ObjectId id) {
    return cad::ObjectPtr<cad::Curve>(id, cad::OpenMode::ForRead);
}

// Orders the points by the distance along the curve of their nearest point on it, by exchange;
// left as found when any point has no distance.
void orderAlong(const cad::Curve& curve, cad::Point3dArray& pts) {
    // Holds one distance per point, parallel to pts, so each swap moves both; an early return
    // leaves pts in its incoming order.
    std::vector<double> dists;
    for (const geom::Point3d& pt : pts) {
        geom::Point3d closest;
        double dist = 0;
        if (curve.getClosestPointTo(pt, closest) != cad::Status::Ok ||
            curve.getDistAtPoint(closest, dist) != cad::Status::Ok)
            return;
        dists.push_back(dist);
    }
    // An exchange sort: after pass i, place i holds the smallest remaining distance.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        for (std::size_t k = i + 1; k < pts.size(); ++k) {
            if (dists[i] > dists[k]) {
                std::swap(pts[i], pts[k]);
                std::swap(dists[i], dists[k]);
            }
        }
    }
}

} // namespace

int KQTCurve::IsLineStartEnd(cad::ObjectId id, geom::Point3d pt) {
    const auto curve = curveOf(id);
    if (!curve)
        return 0;
    geom::Point3d start, end;
    // A failed start or end query counts as no match rather than an error.
    const bool atStart = curve->getStartPoint(start) == cad::Status::Ok && pt.isEqualTo(start);
    const bool atEnd = curve->getEndPoint(end) == cad::Status::Ok && pt.isEqualTo(end);
    return atStart || atEnd ? 1 : 0;
}

void KQTCurve::GetLineStartEnd(cad::ObjectId id, geom::Point3d& start, geom::Point3d& end) {
    if (const auto curve = curveOf(id)) {
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
}

double KQTCurve::DisPtInCurve(geom::Point3d& pt, cad::ObjectId id) {
    const auto curve = curveOf(id);
    double dist = -1;
    // A failed getDistAtPoint, as for a point off the curve, gives -1, the same as no curve.
    if (!curve || curve->getDistAtPoint(pt, dist) != cad::Status::Ok)
        return -1;
    return dist;
}

double KQTCurve::perpVector(geom::Point3d& pt, cad::ObjectId id) {
    constexpr double kStep = 0.001;
    const auto curve = curveOf(id);
    if (!curve)
        return 0;
    geom::Point3d ahead, behind;
    double dist = 0, length = 0;
    // Clamping to 0 and length keeps both sample points on the curve, so at dist 0 behind is the
    // start itself.
    if (curve->getDistAtPoint(pt, dist) == cad::Status::Ok && curve->getLength(length) == cad::Status::Ok) {
        curve->getPointAtDist(std::min(dist + kStep, length), ahead);
        curve->getPointAtDist(std::max(dist - kStep, 0.0), behind);
    }
    return CKQGeo::Angle(ahead, behind);
}

int KQTCurve::Get2EntInterset(cad::Point3dArray& pts, cad::ObjectId a, cad::ObjectId b) {
    // The ids are checked before pts is cleared, so a null or invalid id leaves pts as it was.
    if (a.isNull() || !a.isValid() || b.isNull() || !b.isValid())
        return 0;
    pts.clear();
    cad::ObjectPtr<cad::Entity> second(b, cad::OpenMode::ForRead);
    if (!second)
        return 0;
    geom::Plane plane;
    cad::Planarity planarity;
    // When getPlane fails, nullptr goes to CalIntersection and no plane is used.
    const bool hasPlane = cad::getPlane(*second, plane, planarity) == cad::Status::Ok;
    {
        // b is the first operand and a the second; a is closed at the end of this scope, before
        // ordering.
        cad::ObjectPtr<cad::Entity> first(a, cad::OpenMode::ForRead);
        cad::Point3dArray found;
        if (first && CKQEnt::CalIntersection(found, second.get(), first.get(), cad::Intersect::OnBothOperands,
                                             hasPlane ? &plane : nullptr) == cad::Status::Ok)
            pts = found;
    }
    // Points are sorted only when b is a curve; otherwise they keep the order CalIntersection
    // gave.
    if (pts.size() >= 2) {
        if (const auto* curve = cad::rxCast<cad::Curve>(second.get()))
            orderAlong(*curve, pts);
    }
    return static_cast<int>(pts.size());
}
