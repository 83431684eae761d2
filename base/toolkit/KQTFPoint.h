#pragma once
// KQTFPoint: conversions between 3-D points, 2-D points and three-double point arrays (x, y, z),
// and the placement transforms of a point or of an array of points: scale, turn and move. In every
// operation the source comes first and the target second; the array forms append to the target
// without emptying it, and the target may not be the source.

#include "cad/Vocabulary.h"

class KQTFPoint {
public:
    static void AcgeToPoint(geom::Point3d& p, double out[3]);
    static void PointToAcge(double p[3], geom::Point3d& out);
    static void PointToPoint(double p[3], double out[3]);
    // out = (x, y, 0).
    static void AcgeToPoint2d(geom::Point2d& p, double out[3]);
    // z dropped.
    static void PointToAcge2d(double p[3], geom::Point2d& out);
    static void Acge3dToAcge2d(geom::Point3d p, geom::Point2d& out);
    static void Acge2dToAcge3d(geom::Point2d p, geom::Point3d& out);
    static void Acge3dToAcge2d(cad::Point3dArray pts, cad::Point2dArray& out);
    static void Acge2dToAcge3d(cad::Point2dArray pts, cad::Point3dArray& out);

    // p scaled by f about base.
    static void GetScPts(geom::Point3d& p, geom::Point3d& base, double f, geom::Point3d& out);
    // Every point scaled by 1 + f about base: p + f(p - base). Callers rely on this differing from
    // the single-point form.
    static void GetScPts(cad::Point3dArray& pts, geom::Point3d& base, double f, cad::Point3dArray& out);
    // p turned by angle about base in plan; the result takes base's z.
    static void GetRoPts(geom::Point3d& p, geom::Point3d& base, double angle, geom::Point3d& out);
    static void GetRoPts(cad::Point3dArray& pts, geom::Point3d& base, double angle, cad::Point3dArray& out);
    // p moved by to - from.
    static void GetMoPts(geom::Point3d& p, geom::Point3d& from, geom::Point3d& to, geom::Point3d& out);
    static void GetMoPts(cad::Point3dArray& pts, geom::Point3d& from, geom::Point3d& to,
                         cad::Point3dArray& out);
};
