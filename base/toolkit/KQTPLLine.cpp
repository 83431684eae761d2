/*
 * Answers queries on lightweight polylines and other curves named by id: their vertices, where a
 * point falls among the segments, the order of points along a curve, nearest points, and the
 * angle, parallelism and spacing of lines. Vertices come from verticesOf, which sets each 2-D
 * vertex at z 0, and lengths come from distAlong, which measures along the curve. Failures give 0,
 * -1 or false, or kNoDistance for the nearest distance.
 */
#include "toolkit/KQTPLLine.h"

#include "toolkit/CKQGeo.h"

#include "cad/ObjectPtr.h"
#include "cad/curves/CurveGeometry.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Curve.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The distance reported when a curve has no closest point.
constexpr double kNoDistance = 1000000000;
// The angle within which two lines count as parallel.
constexpr double kParallelTol = 0.001;

geom::Point3d vertexAt(const cad::Polyline& pl, unsigned int index) {
    geom::Point2d pt;
    pl.getPoint2dAt(index, pt);
    // Takes the vertex's plan position at z 0; the polyline's elevation is not applied.
    return {pt.x, pt.y, 0};
}

std::vector<geom::Point3d> verticesOf(const cad::Polyline& pl) {
    std::vector<geom::Point3d> pts;
    for (unsigned int i = 0; i < pl.numVerts(); ++i)
        pts.push_back(vertexAt(pl, i));
    return pts;
}

// Whether pt is within the global tolerance of the straight segment a-b (of the line through them
// when `unbounded`).
bool onStraight(const geom::Point3d& pt, const geom::Point3d& a, const geom::Point3d& b, bool unbounded) {
    const geom::Vector3d ab = b - a;
    const double len2 = ab.dotProduct(ab);
    if (len2 == 0)
        return pt.isEqualTo(a);
    // t is pt's projection as a fraction of a-b, 0 at a and 1 at b. For a (0,0), b (2,0) and pt
    // (3,0), t 1.5 clamps to 1, the nearest point is b, and pt is off the segment.
    double t = (pt - a).dotProduct(ab) / len2;
    if (!unbounded)
        t = std::clamp(t, 0.0, 1.0);
    return pt.isEqualTo(a + ab * t);
}

// The first vertex nearer to pt than tol; nothing when none is.
std::optional<unsigned int> vertexNear(const std::vector<geom::Point3d>& pts, const geom::Point3d& pt,
                                       double tol) {
    // Vertices are tried in order, so the lowest index within tol wins, not the nearest one.
    for (unsigned int i = 0; i < pts.size(); ++i)
        if (CKQGeo::Distance(pts[i], pt) < tol)
            return i;
    return std::nullopt;
}

// The distance along the curve from its start to pt, as the curve measures it; nothing when pt is
// not on it.
std::optional<double> distAlong(const cad::Curve& curve, const geom::Point3d& pt) {
    double dist = 0;
    if (curve.getDistAtPoint(pt, dist) != cad::Status::Ok)
        return std::nullopt;
    return dist;
}

} // namespace

int KQTPLLine::getALLPoints(cad::ObjectId id, cad::Point3dArray& pts) {
    pts.clear();
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForRead);
    if (!pl)
        return -1;
    pts = verticesOf(*pl);
    return 1;
}

int KQTPLLine::getALLPoints2dPL(cad::ObjectId id, cad::Point3dArray& pts) {
    cad::ObjectPtr<cad::Polyline2d> source(id, cad::OpenMode::ForRead);
    if (!source)
        return -1;
    // The converted copy is owned here and freed on return; pts is replaced, not appended to.
    const std::unique_ptr<cad::Polyline> converted(cad::lightweightFrom(*source));
    pts = verticesOf(*converted);
    return 1;
}

bool KQTPLLine::getnumPoint(cad::ObjectId id, int index, geom::Point3d& pt) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForRead);
    if (!pl || index < 0 || static_cast<unsigned int>(index) >= pl->numVerts())
        return false;
    pt = vertexAt(*pl, static_cast<unsigned int>(index));
    return true;
}

cad::RxClass* KQTPLLine::GetEntType(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    return entity ? entity->isA() : nullptr;
}

int KQTPLLine::getPtPosition(cad::Polyline* pl, geom::Point3d pt) {
    if (!pl)
        return 0;
    // Lifts the point to the polyline's elevation so it lies in the polyline's plane for the
    // segment search.
    const geom::Point3d point{pt.x, pt.y, pl->elevation()};
    const auto segment = pl->geometry().segmentAtPoint(point);
    if (!segment)
        return 0;
    // The curve kernel names the segment that starts at a vertex; the one that ends there comes
    // first in order.
    geom::Point3d start;
    // For vertices 0, 1 and 2, a point at vertex 1 gives segment 0.
    if (*segment > 0 && pl->getPointAt(*segment, start) == cad::Status::Ok && point.isEqualTo(start))
        return static_cast<int>(*segment) - 1;
    return static_cast<int>(*segment);
}

int KQTPLLine::getPtPosition(cad::ObjectId id, geom::Point3d pt) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForRead);
    return pl ? getPtPosition(pl.get(), pt) : -1;
}

int KQTPLLine::getPtnumPos(cad::ObjectId id, geom::Point3d& pt, int& nearVertex, int& segment) {
    // Both outputs are zeroed first, so when no segment encloses the point both stay 0 while the
    // result is still 1.
    nearVertex = 0;
    segment = 0;
    cad::Point3dArray pts;
    // pts stays empty when the id is no lightweight polyline; any other curve then only has pt
    // snapped, and 1 is returned.
    getALLPoints(id, pts);
    cad::ObjectPtr<cad::Curve> curve(id, cad::OpenMode::ForRead);
    if (!curve)
        return 0;
    geom::Point3d closest = pt;
    curve->getClosestPointTo(pt, closest);
    // pt is replaced by its nearest point on the curve, and every distance below is measured from
    // there.
    pt = closest;
    const double d = distAlong(*curve, pt).value_or(0);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const auto di = distAlong(*curve, pts[i]);
        const auto di1 = distAlong(*curve, pts[i + 1]);
        // Segment i is the first whose two vertex distances enclose d, so a point exactly on a
        // vertex gets the segment that ends there.
        if (!di || !di1 || *di > d || d > *di1)
            continue;
        segment = static_cast<int>(i);
        if (*di1 == d)
            nearVertex = static_cast<int>(i + 1);
        else if (*di == d)
            nearVertex = static_cast<int>(i);
        else
            nearVertex = static_cast<int>(*di1 - d < d - *di ? i + 1 : i);
        break;
    }
    return 1;
}

int KQTPLLine::IsLinePointPort(cad::ObjectId id, geom::Point3d pt, int& index) {
    cad::Point3dArray pts;
    getALLPoints(id, pts);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (pts[i].isEqualTo(pt)) {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

bool KQTPLLine::getPtNear3Pt(cad::ObjectId id, geom::Point3d& pt, std::vector<KQTPLnumInfo>& out,
                             double tol) {
    out.clear();
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForRead);
    if (!pl)
        return false;
    const std::vector<geom::Point3d> pts = verticesOf(*pl);
    // Finding no vertex within tol is not a failure: the result is true, with out empty and pt
    // unchanged.
    const auto found = vertexNear(pts, pt, tol);
    if (!found)
        return true;
    const unsigned int i = *found;
    pt = pts[i];
    double startWidth = 0, endWidth = 0;
    // Each entry holds pt's vertex, a neighbour and the start width of the segment between them;
    // segment i-1 runs from the previous vertex, so its start width is taken at that vertex.
    if (i > 0) {
        pl->getWidthsAt(i - 1, startWidth, endWidth);
        out.push_back({pts[i], pts[i - 1], startWidth});
    }
    if (i + 1 < pts.size()) {
        pl->getWidthsAt(i, startWidth, endWidth);
        out.push_back({pts[i], pts[i + 1], startWidth});
    }
    return true;
}

bool KQTPLLine::getPtNear3Pt(cad::ObjectId id, geom::Point3d& pt, cad::Point3dArray& out, double tol) {
    out.clear();
    cad::Point3dArray pts;
    getALLPoints(id, pts);
    const auto found = vertexNear(pts, pt, tol);
    if (!found)
        return false;
    const unsigned int i = *found;
    pt = pts[i];
    if (i > 0)
        out.push_back(pts[i - 1]);
    if (i + 1 < pts.size())
        out.push_back(pts[i + 1]);
    return true;
}

int KQTPLLine::getClosestPointTo(cad::ObjectId id, geom::Point3d& pt, geom::Point3d& closest) {
    cad::ObjectPtr<cad::Curve> curve(id, cad::OpenMode::ForRead);
    if (!curve || curve->getClosestPointTo(pt, closest) != cad::Status::Ok)
        return 0;
    return 1;
}

double KQTPLLine::getClosestPointToLineDis(cad::ObjectId id, geom::Point3d& pt) {
    geom::Point3d closest;
    // A curve with no closest point gives kNoDistance rather than a negative value.
    return getClosestPointTo(id, pt, closest) == 1 ? CKQGeo::Distance(pt, closest) : kNoDistance;
}

int KQTPLLine::getDisFromPoint(cad::ObjectId id, geom::Point3d pt, double& dist) {
    dist = 0;
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForRead);
    // Only lightweight polylines are measured; another entity or a point off the polyline gives 0
    // with dist 0.
    const auto along = pl ? distAlong(*pl, pt) : std::nullopt;
    if (!along)
        return 0;
    dist = *along;
    return 1;
}

int KQTPLLine::SortPtInCurve(cad::Point3dArray& pts, cad::ObjectId id) {
    // Opened for write as callers expect: a curve on a locked layer is refused.
    cad::ObjectPtr<cad::Curve> curve(id, cad::OpenMode::ForWrite);
    if (!curve)
        return 0;
    // A bubble sort of n-1 passes that swaps neighbours out of order along the curve; distances 5,
    // 1, 3 become 1, 3, 5 after the first pass.
    for (std::size_t pass = 1; pass < pts.size(); ++pass) {
        for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
            const auto dj = distAlong(*curve, pts[j]);
            const auto dj1 = distAlong(*curve, pts[j + 1]);
            // A point off the curve ends the sort at once with 0, which can leave pts partly
            // sorted.
            if (!dj || !dj1)
                return 0;
            if (*dj1 < *dj)
                std::swap(pts[j], pts[j + 1]);
        }
    }
    return 1;
}

double KQTPLLine::GetLineAngle(cad::ObjectId id) {
    cad::ObjectPtr<cad::Line> line(id, cad::OpenMode::ForRead);
    return line ? CKQGeo::Angle(line->startPoint(), line->endPoint()) : -1;
}

int KQTPLLine::IsParallel(cad::ObjectId a, cad::ObjectId b) {
    double alpha = GetLineAngle(a);
    double beta = GetLineAngle(b);
    if (alpha == -1 || beta == -1)
        return 0;
    // Folds directions into 0 .. pi so that a line and its reverse compare equal: 0.2 and 0.2 + pi
    // both become 0.2.
    if (alpha >= geom::kPi)
        alpha -= geom::kPi;
    if (beta >= geom::kPi)
        beta -= geom::kPi;
    const double d = std::fabs(alpha - beta);
    // A difference near pi still counts, so angles 0.0005 and pi - 0.0003 are parallel lines
    // either side of the x axis.
    return d < kParallelTol || (geom::kPi - kParallelTol < d && d < geom::kPi + kParallelTol) ? 1 : 0;
}

double KQTPLLine::GetLineDis(cad::ObjectId a, cad::ObjectId b) {
    if (IsParallel(a, b) != 1)
        return -1;
    geom::Point3d s1, s2, e2;
    {
        cad::ObjectPtr<cad::Line> la(a, cad::OpenMode::ForRead);
        cad::ObjectPtr<cad::Line> lb(b, cad::OpenMode::ForRead);
        if (!la || !lb)
            return -1;
        s1 = la->startPoint();
        s2 = lb->startPoint();
        e2 = lb->endPoint();
    }
    // Measures from a's start to its projection on the unbounded line b; lines that are not
    // parallel get -1 above.
    return CKQGeo::Distance(s1, GetProjectPtInLine(s1, s2, e2));
}

geom::Point3d KQTPLLine::GetProjectPtInLine(geom::Point3d p, geom::Point3d a, geom::Point3d b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // When a and b coincide in plan there is no direction, and the origin is returned.
    if (geom::Point3d{a.x, a.y, 0}.isEqualTo({b.x, b.y, 0}))
        return {0, 0, 0};
    // t is found in plan and z is interpolated with it: p (1,5,0), a (0,0,0) and b (2,0,4) give t
    // 0.5 and (1,0,2).
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    return {a.x + dx * t, a.y + dy * t, a.z + (b.z - a.z) * t};
}

int KQTPLLine::PtInLine(geom::Point3d pt, cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    if (!entity)
        return 0;
    const cad::RxClass* cls = entity->isA();
    if (cls == cad::Line::desc()) {
        const auto* line = static_cast<const cad::Line*>(entity.get());
        // A line is tested as unbounded, so a point beyond its ends on the same straight still
        // gives 1.
        return onStraight(pt, line->startPoint(), line->endPoint(), true) ? 1 : 0;
    }
    if (cls == cad::Polyline::desc()) {
        const auto* pl = static_cast<const cad::Polyline*>(entity.get());
        geom::Point3d a, b;
        // Each polyline segment is tested as the straight between its vertices, so a bulged
        // segment counts as its chord.
        for (unsigned int i = 0; i + 1 < pl->numVerts(); ++i) {
            pl->getPointAt(i, a);
            pl->getPointAt(i + 1, b);
            if (onStraight(pt, a, b, false))
                return 1;
        }
        if (pl->numVerts() == 1 && pl->getPointAt(0, a) == cad::Status::Ok)
            return pt.isEqualTo(a) ? 1 : 0;
        return 0;
    }
    if (cls == cad::Arc::desc() || cls == cad::Circle::desc()) {
        // An arc or circle counts pt as on it when the curve can report a distance along it at pt.
        return distAlong(static_cast<const cad::Curve&>(*entity), pt) ? 1 : 0;
    }
    return 0;
}
