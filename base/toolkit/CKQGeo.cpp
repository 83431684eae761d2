/*
 * Stateless geometry helpers for the toolkit: midpoints, distances, angles folded to acute, mirror
 * images, offsets, bulges, areas, user and world conversion, array look-ups and point-in-polygon
 * tests. The anonymous helpers supply the shared pieces: Heron's formula for triangle areas, angle
 * folding, and in-plan segment tests that use the host's global tolerance. The area functions feed
 * the two PointInRegion tests. PointInRect is the box test that CKQEnt's extents search applies to
 * both corners of an entity's extents.
 */
#include "toolkit/CKQGeo.h"

#include "os/AsciiCase.h"

#include "geom/Angles.h"
#include "geom/Matrix3d.h"
#include "geom/Plane.h"
#include "hostapp/editor/CoordTranslation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

// The global tolerance that IsPtInArea uses for point equality and for its segment tests.
const geom::Tolerance& hostTolerance() {
    return geom::Tolerance::global();
}

// The acute angle between two lines, given an angle in [0, pi] between their directions.
double foldToAcute(double angle) {
    // A direction angle above pi is reflected, so 3pi/2 becomes pi/2; then an obtuse angle becomes
    // its supplement, so 2pi/3 gives pi/3.
    if (angle > geom::kPi)
        angle = geom::kTwoPi - angle;
    return angle > geom::kPi / 2 ? std::abs(geom::kPi - angle) : std::abs(angle);
}

// The triangle's area from its sides by Heron's formula; 0 when they close no triangle.
double heron(double l, double m, double o) {
    // Sides that break the triangle inequality, such as 1, 2 and 3 (1 + 2 <= 3), give 0 instead of
    // a square root of a non-positive product.
    if (l + m <= o || m >= l + o || l >= m + o)
        return 0;
    // Example: sides 3, 4 and 5 give s = 6 and a product of 6 * 1 * 2 * 3 = 36, so the area is 6.
    const double s = (l + m + o) / 2;
    // Nearly collinear sides can round the product below zero.
    return std::sqrt(std::max(0.0, s * (s - o) * (s - m) * (s - l)));
}

Point3d inPlan(const Point3d& p) {
    return {p.x, p.y, 0};
}

double cross2d(const Vector3d& a, const Vector3d& b) {
    return a.x * b.y - a.y * b.x;
}

// Whether p lies on the segment ab (in plan), within the tolerance.
bool isOnSegment(const Point3d& p, const Point3d& a, const Point3d& b, const geom::Tolerance& tol) {
    const Vector3d ab = b - a;
    const double lengthSqrd = ab.lengthSqrd();
    // t is p's projection onto ab, clamped to the segment, so a point beyond an end is measured to
    // that end. Example: a (0,0), b (10,0), p (12,1) gives t = 1.2, clamped to 1, and a distance
    // of sqrt(5) to (10,0). A zero-length segment gives t = 0, the distance to a.
    const double t = lengthSqrd == 0 ? 0 : std::clamp((p - a).dotProduct(ab) / lengthSqrd, 0.0, 1.0);
    return p.distanceTo(a + ab * t) <= tol.equalPoint;
}

// Where the segments a1a2 and b1b2 (in plan) meet in a single point. Parallel segments, and those
// on one line, meet in no single point.
bool segmentsMeet(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2, Point3d& meet,
                  const geom::Tolerance& tol) {
    const Vector3d r = a2 - a1;
    const Vector3d s = b2 - b1;
    // Zero-length or parallel segments return before the 2-D cross product, which would then be
    // zero, is used as a divisor.
    if (r.isZeroLength(tol) || s.isZeroLength(tol) || r.isParallelTo(s, tol))
        return false;
    const double denominator = cross2d(r, s);
    const Vector3d toB = b1 - a1;
    // t places the meeting point along r and u along s; both lie in 0..1 inside the segments.
    // Example: (0,0)-(2,0) against (1,-1)-(1,1) gives a denominator of 4, t = 0.5 and u = 0.5,
    // meeting at (1,0).
    const double t = cross2d(toB, s) / denominator;
    const double u = cross2d(toB, r) / denominator;
    // The parameters may overshoot an end by the point tolerance measured along the segment.
    const double slackT = tol.equalPoint / r.length();
    const double slackU = tol.equalPoint / s.length();
    if (t < -slackT || t > 1 + slackT || u < -slackU || u > 1 + slackU)
        return false;
    meet = a1 + r * t;
    return true;
}

Point3d converted(const Point3d& pt, int from, int to) {
    Point3d result = pt;
    cad::translateCoords(pt, from, to, false, result);
    return result;
}

} // namespace

Point3d CKQGeo::Mid(Point3d a, Point3d b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

Point2d CKQGeo::Mid(Point2d a, Point2d b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double CKQGeo::Distance(Point3d a, Point3d b) {
    return a.distanceTo(b);
}

double CKQGeo::Distance(Point2d a, Point2d b) {
    return a.distanceTo(b);
}

Point3d CKQGeo::Mirror(Point3d p1, Point3d p2, Point3d pt, Vector3d v) {
    return Mirror(p1, p2 - p1, pt, v);
}

Point3d CKQGeo::Mirror(Point3d origin, Vector3d u, Point3d pt, Vector3d v) {
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v))
        return pt;
    // The mirror plane's normal is u x v. For u along X and v the Z axis, the normal is -Y, so
    // (1,1,0) mirrored through the origin gives (1,-1,0).
    return pt.transformedBy(geom::Matrix3d::mirroring(geom::Plane(origin, u.crossProduct(v))));
}

int CKQGeo::ClockWise(Point3d p1, Point3d p2, Point3d p3) {
    // angleTo about +Z measures 0 to 2pi from the first leg to the second, and below pi is a left
    // turn. Example: (0,0), (1,0), (1,1) gives legs (1,0) and (0,1), an angle of pi/2, and 1.
    // Straight on gives 0 and so 1; straight back gives pi and so 0.
    return (p2 - p1).angleTo(p3 - p2, Vector3d::kZAxis) < geom::kPi ? 1 : 0;
}

double CKQGeo::GetBulgeOf3Pt(Point3d start, Point3d mid, Point3d end) {
    // The sign of the 2-D cross product of start-end and mid-end gives the turning sense. Example:
    // (1,0), (0,1), (-1,0) gives 2 * 1 - 0 * 1 = 2, positive, which is counter-clockwise.
    const double orientation = (start.x - end.x) * (mid.y - end.y) - (start.y - end.y) * (mid.x - end.x);
    if (orientation == 0)
        return 0;
    // The arc through the three points spans twice the angle at mid less than a full turn (the
    // inscribed angle at mid stands on the other arc).
    const double included = geom::kTwoPi - 2 * (start - mid).angleTo(end - mid);
    // For the same points, the angle at mid is pi/2, so included = 2pi - pi = pi and the bulge is
    // tan(pi/4) = 1, a half circle.
    const double bulge = std::tan(included / 4);
    return orientation > 0 ? bulge : -bulge;
}

double CKQGeo::GetBulgeOf3Pt(const double start[3], const double mid[3], const double end[3]) {
    return GetBulgeOf3Pt(Point3d{start[0], start[1], start[2]}, Point3d{mid[0], mid[1], mid[2]},
                         Point3d{end[0], end[1], end[2]});
}

double CKQGeo::Angle(Point3d p1, Point3d vertex, Point3d p3) {
    // angleTo without a reference axis gives 0 to pi, and foldToAcute brings that down to 0 to
    // pi/2.
    return foldToAcute((p1 - vertex).angleTo(p3 - vertex));
}

double CKQGeo::Angle(Point3d a1, Point3d a2, Point3d b1, Point3d b2) {
    return foldToAcute((a2 - a1).angleTo(b2 - b1));
}

double CKQGeo::Angle(Point3d a, Point3d b) {
    // atan2 gives -pi to pi, and normalizeAngle maps that to 0 to 2pi. So a = (0,0) and b = (0,-1)
    // gives 3pi/2 rather than -pi/2.
    return geom::normalizeAngle(std::atan2(b.y - a.y, b.x - a.x));
}

Point3d CKQGeo::Polar(Point3d pt, double angle, double dist) {
    return {pt.x + dist * std::cos(angle), pt.y + dist * std::sin(angle), pt.z};
}

double CKQGeo::GetTrigonArea(Point3d a, Point3d b, Point3d c) {
    return heron(a.distanceTo(b), a.distanceTo(c), b.distanceTo(c));
}

double CKQGeo::GetTrigonArea(Point2d a, Point2d b, Point2d c) {
    return heron(a.distanceTo(b), a.distanceTo(c), b.distanceTo(c));
}

Point3d CKQGeo::PtYc(Point3d p1, Point3d p2, double d) {
    return p2 + (p2 - p1).normal() * d;
}

Point3d CKQGeo::PtPy(Point3d p1, Point3d p2, double d) {
    Vector3d side = (p2 - p1).normal();
    side.rotateBy(geom::kPi / 2, Vector3d::kZAxis);
    return p2 + side * d;
}

void CKQGeo::PtPy(Point3d p1, Point3d p2, double d, Point3d& q1, Point3d& q2) {
    // q1 offsets p1 along the reversed line with -d. Turning the reversed direction left is
    // turning the forward one right, and -d undoes that, so both ends move to the same side.
    q1 = PtPy(p2, p1, -d);
    q2 = PtPy(p1, p2, d);
}

double CKQGeo::Ptdis(Point3d p1, Point3d p2, Point3d p) {
    // The distance from p2 to p times the sine of the angle at p2 is p's height above the line.
    // Example: p1 (0,0), p2 (2,0), p (1,3) gives sqrt(10) * 3/sqrt(10) = 3. angleTo stays in
    // 0..pi, so the sine is never negative.
    return p2.distanceTo(p) * std::sin((p1 - p2).angleTo(p - p2));
}

Point3d CKQGeo::W2U(const Point3d& pt) {
    return converted(pt, cad::kWorldCoords, cad::kUserCoords);
}

Point3d CKQGeo::U2W(const Point3d& pt) {
    return converted(pt, cad::kUserCoords, cad::kWorldCoords);
}

Point2d CKQGeo::W2U(const Point2d& pt) {
    return W2U(pt.to3d()).convert2d();
}

Point2d CKQGeo::U2W(const Point2d& pt) {
    return U2W(pt.to3d()).convert2d();
}

long CKQGeo::FindInArr(cad::ObjectId id, cad::ObjectIdArray ids) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<long>(it - ids.begin());
}

long CKQGeo::FindInArr(Point3d pt, cad::Point3dArray pts) {
    const auto it =
        std::find_if(pts.begin(), pts.end(), [&](const Point3d& p) { return p.distanceTo(pt) <= 0.001; });
    return it == pts.end() ? -1 : static_cast<long>(it - pts.begin());
}

long CKQGeo::FindInArr(std::string s, const cad::StringArray& a) {
    const auto it =
        std::find_if(a.begin(), a.end(), [&](const std::string& t) { return os::equalsIgnoringCase(s, t); });
    return it == a.end() ? -1 : static_cast<long>(it - a.begin());
}

int CKQGeo::PointInRect(Point3d pt, geom::Extents3d ext, double tol) {
    const Point3d& lo = ext.minPoint;
    const Point3d& hi = ext.maxPoint;
    // The comparisons are strict, so a point on the widened edge counts as outside. Example: a box
    // from 0 to 10 with tol 1 takes x = 10.5 but not x = 11.
    return lo.x - tol < pt.x && pt.x < hi.x + tol && lo.y - tol < pt.y && pt.y < hi.y + tol ? 1 : 0;
}

double CKQGeo::Getleng(cad::Point3dArray pts) {
    double length = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        length += pts[i - 1].distanceTo(pts[i]);
    return length;
}

double CKQGeo::GetArea(cad::Point2dArray pts) {
    if (pts.size() < 3)
        return 0;
    // The area of a closed polyline of straight segments: the shoelace sum over its edges.
    double twice = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point2d& a = pts[i];
        // The modulo wraps the last edge back to the first point, so the caller need not repeat
        // it. A repeated closing point adds a zero term. Example: (0,0), (2,0), (2,1), (0,1) sum
        // to 4, an area of 2.
        const Point2d& b = pts[(i + 1) % pts.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

double CKQGeo::GetArea(cad::Point3dArray pts, Vector3d normal) {
    const std::size_t n = pts.size();
    if (n < 3)
        return 0;
    // Project onto the coordinate plane the polygon is least tilted against: drop the normal's
    // largest component.
    enum class Dropped { X, Y, Z };
    const double ax = std::abs(normal.x), ay = std::abs(normal.y), az = std::abs(normal.z);
    // Ties fall to the later axis, so a normal of (1,0,1) drops Z.
    const Dropped dropped = ax > ay && ax > az ? Dropped::X : (ay > az ? Dropped::Y : Dropped::Z);
    const double along = dropped == Dropped::X ? ax : (dropped == Dropped::Y ? ay : az);
    if (along == 0)
        return 0;
    // pts is a copy, so these two wrapped points never reach the caller. They give every vertex
    // from 1 to n a neighbour on each side, and pts[n] stands for pts[0].
    pts.push_back(pts[0]);
    pts.push_back(pts[1]);
    double sum = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const Point3d& v = pts[i];
        const Point3d& next = pts[i + 1];
        const Point3d& prev = pts[i - 1];
        switch (dropped) {
        case Dropped::X:
            // Each term is a vertex coordinate times the change of the other kept coordinate
            // across its neighbours; the sum is twice the projected area.
            sum += v.y * (next.z - prev.z);
            break;
        case Dropped::Y:
            sum += v.x * (next.z - prev.z);
            break;
        case Dropped::Z:
            sum += v.x * (next.y - prev.y);
            break;
        }
    }
    // Dividing by along/|normal|, the cosine of the tilt, turns the projected area into the true
    // one. Example: the unit square in XY with normal (0,0,2) sums to 2, and 2 * 2 / (2 * 2) gives
    // 1.
    return std::abs(sum) * normal.length() / (2 * along);
}

bool CKQGeo::IsPtInArea(Point3d pt, const cad::Point3dArray& polygon) {
    if (polygon.size() < 3)
        return false;
    geom::Extents3d box;
    for (const Point3d& p : polygon)
        box.addPoint(inPlan(p));
    // A point outside the polygon's bounding box in plan is rejected before any edge is tested.
    if (pt.x < box.minPoint.x || pt.x > box.maxPoint.x || pt.y < box.minPoint.y || pt.y > box.maxPoint.y)
        return false;

    // A copy closed back to its first point: the caller's array is never touched.
    const geom::Tolerance& tol = hostTolerance();
    cad::Point3dArray ring;
    for (const Point3d& p : polygon)
        ring.push_back(inPlan(p));
    // Only an open outline gets a closing edge, so a closed one gains no zero-length edge.
    if (!ring.back().isEqualTo(ring.front(), tol))
        ring.push_back(ring.front());

    const Point3d p = inPlan(pt);
    // The ray ends 10 past the box's right side, beyond every vertex, so it reaches every edge to
    // the right of p.
    const Point3d rayEnd{box.maxPoint.x + 10, p.y, 0};
    int crossings = 0;
    for (std::size_t j = 1; j < ring.size(); ++j) {
        const Point3d& from = ring[j - 1];
        const Point3d& to = ring[j];
        // A point on a vertex or on an edge counts as inside before any crossing is counted.
        if (p.isEqualTo(from, tol) || isOnSegment(p, from, to, tol))
            return true;
        Point3d meet;
        if (!segmentsMeet(p, rayEnd, from, to, meet, tol))
            continue;
        // Through a vertex, only the edge whose other end lies above the ray counts, so a vertex
        // where the outline turns back is crossed twice or not at all.
        if (meet.isEqualTo(from, tol))
            crossings += to.y > meet.y ? 1 : 0;
        else if (meet.isEqualTo(to, tol))
            crossings += from.y > meet.y ? 1 : 0;
        else
            ++crossings;
    }
    // Example: the square (0,0), (4,0), (4,4), (0,4) with p = (2,2). Only edge (4,0)-(4,4) meets
    // the ray, at (4,2). That is one crossing, so the result is true.
    return crossings % 2 == 1;
}

int CKQGeo::PointInRegion(Point2d pt, cad::Point2dArray polygon, double tol) {
    if (polygon.size() < 3)
        return 0;
    double triangles = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        triangles += GetTrigonArea(pt, polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::abs(GetArea(polygon) - triangles) < tol ? 1 : 0;
}

int CKQGeo::PointInRegion(Point3d pt, cad::Point3dArray polygon, double tol) {
    if (polygon.size() < 3)
        return 0;
    const double area = GetArea(polygon, Vector3d::kZAxis);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < polygon.size(); ++i)
        if (pt.distanceTo(polygon[i]) < pt.distanceTo(polygon[nearest]))
            nearest = i;
    // Example: the square (0,0), (2,0), (2,2), (0,2) has area 4, and pt (1,0.5) is tied nearest to
    // (0,0), so it goes in at index 0. The new outline has area 3, a change of 1, which gives 1
    // for any tol up to 1.
    polygon.insert(polygon.begin() + static_cast<std::ptrdiff_t>(nearest), pt);
    return std::abs(area - GetArea(polygon, Vector3d::kZAxis)) >= tol ? 1 : 0;
}
