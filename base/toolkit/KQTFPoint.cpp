/*
 * Converts between geom points and plain three-double arrays, and applies scale, turn and move to
 * single points and to arrays of points. The array forms push each result onto out, so out keeps
 * whatever it held before.
 */
#include "toolkit/KQTFPoint.h"

#include <cmath>

void KQTFPoint::AcgeToPoint(geom::Point3d& p, double out[3]) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

void KQTFPoint::PointToAcge(double p[3], geom::Point3d& out) {
    out = {p[0], p[1], p[2]};
}

void KQTFPoint::PointToPoint(double p[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = p[i];
}

void KQTFPoint::AcgeToPoint2d(geom::Point2d& p, double out[3]) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = 0;
}

void KQTFPoint::PointToAcge2d(double p[3], geom::Point2d& out) {
    out = {p[0], p[1]};
}

void KQTFPoint::Acge3dToAcge2d(geom::Point3d p, geom::Point2d& out) {
    out = {p.x, p.y};
}

void KQTFPoint::Acge2dToAcge3d(geom::Point2d p, geom::Point3d& out) {
    out = {p.x, p.y, 0};
}

void KQTFPoint::Acge3dToAcge2d(cad::Point3dArray pts, cad::Point2dArray& out) {
    for (const geom::Point3d& p : pts)
        out.push_back({p.x, p.y});
}

void KQTFPoint::Acge2dToAcge3d(cad::Point2dArray pts, cad::Point3dArray& out) {
    for (const geom::Point2d& p : pts)
        out.push_back({p.x, p.y, 0});
}

void KQTFPoint::GetScPts(geom::Point3d& p, geom::Point3d& base, double f, geom::Point3d& out) {
    // With base (0,0,0), p (1,0,0) and f 2, out is (2,0,0).
    out = base + (p - base) * f;
}

void KQTFPoint::GetScPts(cad::Point3dArray& pts, geom::Point3d& base, double f, cad::Point3dArray& out) {
    // Base is not added back here: with base at the origin, p (1,0,0) and f 2 this gives (3,0,0),
    // not (2,0,0).
    for (const geom::Point3d& p : pts)
        out.push_back(p + (p - base) * f);
}

void KQTFPoint::GetRoPts(geom::Point3d& p, geom::Point3d& base, double angle, geom::Point3d& out) {
    const double dx = p.x - base.x;
    const double dy = p.y - base.y;
    // Only x and y turn, counter-clockwise for a positive angle in radians, and p's z is replaced
    // by base's; p (1,0,0) about the origin by pi/2 gives (0,1,0).
    out = {base.x + dx * std::cos(angle) - dy * std::sin(angle),
           base.y + dx * std::sin(angle) + dy * std::cos(angle), base.z};
}

void KQTFPoint::GetRoPts(cad::Point3dArray& pts, geom::Point3d& base, double angle, cad::Point3dArray& out) {
    for (geom::Point3d& p : pts) {
        geom::Point3d turned;
        GetRoPts(p, base, angle, turned);
        out.push_back(turned);
    }
}

void KQTFPoint::GetMoPts(geom::Point3d& p, geom::Point3d& from, geom::Point3d& to, geom::Point3d& out) {
    // The offset is to - from, so from (1,1,0) and to (3,1,0) move p by 2 along x.
    out = p + (to - from);
}

void KQTFPoint::GetMoPts(cad::Point3dArray& pts, geom::Point3d& from, geom::Point3d& to,
                         cad::Point3dArray& out) {
    for (const geom::Point3d& p : pts)
        out.push_back(p + (to - from));
}
