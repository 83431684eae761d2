#include "toolkit/KQTCurve.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/curves/CurveGeometry.h"
#include "cad/entities/EntityPlane.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The curve geometry of the entity, or nothing when it does not open or is no curve.
std::optional<cad::CurveGeometry> curveOf(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    if (!entity)
        return std::nullopt;
    return cad::CurveGeometry::of(*entity);
}

// Orders the points by their distance along the curve, by exchange; left as found when any point
// has no distance.
void orderAlong(const cad::CurveGeometry& curve, cad::Point3dArray& pts) {
    std::vector<double> dists;
    for (const geom::Point3d& pt : pts) {
        const auto dist = curve.distAtPoint(curve.closestPointTo(pt));
        if (!dist)
            return;
        dists.push_back(*dist);
    }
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
    return curve && (pt.isEqualTo(curve->startPoint()) || pt.isEqualTo(curve->endPoint())) ? 1 : 0;
}

void KQTCurve::GetLineStartEnd(cad::ObjectId id, geom::Point3d& start, geom::Point3d& end) {
    if (const auto curve = curveOf(id)) {
        start = curve->startPoint();
        end = curve->endPoint();
    }
}

double KQTCurve::DisPtInCurve(geom::Point3d& pt, cad::ObjectId id) {
    const auto curve = curveOf(id);
    if (!curve)
        return -1;
    return curve->distAtPoint(pt).value_or(-1);
}

double KQTCurve::perpVector(geom::Point3d& pt, cad::ObjectId id) {
    constexpr double kStep = 0.001;
    const auto curve = curveOf(id);
    if (!curve)
        return 0;
    geom::Point3d ahead, behind;
    if (const auto dist = curve->distAtPoint(pt)) {
        ahead = *curve->pointAtDist(std::min(*dist + kStep, curve->length()));
        behind = *curve->pointAtDist(std::max(*dist - kStep, 0.0));
    }
    return CKQGeo::Angle(ahead, behind);
}

int KQTCurve::Get2EntInterset(cad::Point3dArray& pts, cad::ObjectId a, cad::ObjectId b) {
    if (a.isNull() || !a.isValid() || b.isNull() || !b.isValid())
        return 0;
    pts.clear();
    cad::ObjectPtr<cad::Entity> second(b, cad::OpenMode::ForRead);
    if (!second)
        return 0;
    geom::Plane plane;
    cad::Planarity planarity;
    const bool hasPlane = cad::getPlane(*second, plane, planarity) == cad::Status::Ok;
    {
        cad::ObjectPtr<cad::Entity> first(a, cad::OpenMode::ForRead);
        cad::Point3dArray found;
        if (first && CKQEnt::CalIntersection(found, second.get(), first.get(), cad::Intersect::OnBothOperands,
                                             hasPlane ? &plane : nullptr) == cad::Status::Ok)
            pts = found;
    }
    if (pts.size() >= 2) {
        if (const auto curve = cad::CurveGeometry::of(*second))
            orderAlong(*curve, pts);
    }
    return static_cast<int>(pts.size());
}
