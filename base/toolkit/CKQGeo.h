#pragma once
// CKQGeo: small geometric computations on points, vectors and arrays: midpoints, distances, angles,
// mirror images, offsets along and across a line, bulges, areas, coordinate-system conversion,
// point-in-polygon tests and look-ups in arrays. Angles are radians; "in plan" means in the XY
// plane with Z ignored. Point equality and on-segment tests use the global tolerance unless an
// operation names another.

#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"

#include <string>

class CKQGeo {
public:
    CKQGeo() = delete;

    static geom::Point3d Mid(geom::Point3d a, geom::Point3d b);
    static geom::Point2d Mid(geom::Point2d a, geom::Point2d b);
    static double Distance(geom::Point3d a, geom::Point3d b);
    static double Distance(geom::Point2d a, geom::Point2d b);

    // pt mirrored in the plane through p1 spanned by p2 - p1 and v; with v the Z axis, the mirror
    // image across the line p1p2 in plan. When the two directions are parallel there is no plane
    // and pt is returned as it is.
    static geom::Point3d Mirror(geom::Point3d p1, geom::Point3d p2, geom::Point3d pt, geom::Vector3d v);
    // pt mirrored in the plane through origin spanned by u and v (pt itself when they are parallel).
    static geom::Point3d Mirror(geom::Point3d origin, geom::Vector3d u, geom::Point3d pt, geom::Vector3d v);

    // 1 when the path p1, p2, p3 turns left (counter-clockwise about +Z) or runs straight on; 0 when
    // it turns right or goes straight back.
    static int ClockWise(geom::Point3d p1, geom::Point3d p2, geom::Point3d p3);

    // The polyline bulge of the arc from start through mid to end: positive when the points run
    // counter-clockwise in plan, negative clockwise, 0 when they lie on one line in plan.
    static double GetBulgeOf3Pt(geom::Point3d start, geom::Point3d mid, geom::Point3d end);
    static double GetBulgeOf3Pt(const double start[3], const double mid[3], const double end[3]);

    // The acute angle (0 to pi/2) between the lines vertex-p1 and vertex-p3.
    static double Angle(geom::Point3d p1, geom::Point3d vertex, geom::Point3d p3);
    // The acute angle (0 to pi/2) between the lines a1a2 and b1b2.
    static double Angle(geom::Point3d a1, geom::Point3d a2, geom::Point3d b1, geom::Point3d b2);
    // The direction from a to b in plan, counter-clockwise from the X axis, 0 to 2pi.
    static double Angle(geom::Point3d a, geom::Point3d b);
    // The point at dist from pt in the direction angle in plan; Z kept.
    static geom::Point3d Polar(geom::Point3d pt, double angle, double dist);

    // The triangle's area by Heron's formula; 0 for a degenerate or collinear triangle.
    static double GetTrigonArea(geom::Point3d a, geom::Point3d b, geom::Point3d c);
    static double GetTrigonArea(geom::Point2d a, geom::Point2d b, geom::Point2d c);

    // p2 + d * unit(p2 - p1): beyond p2 on the line p1p2 (back towards p1 for a negative d). Equal
    // points give no direction, and p2 is returned.
    static geom::Point3d PtYc(geom::Point3d p1, geom::Point3d p2, double d);
    // p2 moved sideways by d: to the left of the direction p1->p2 for a positive d (the direction
    // turned by +pi/2 about Z). Equal points give no direction, and p2 is returned.
    static geom::Point3d PtPy(geom::Point3d p1, geom::Point3d p2, double d);
    // Both ends of the line moved sideways by d, the same way.
    static void PtPy(geom::Point3d p1, geom::Point3d p2, double d, geom::Point3d& q1, geom::Point3d& q2);
    // The distance from p to the unbounded line through p1 and p2.
    static double Ptdis(geom::Point3d p1, geom::Point3d p2, geom::Point3d p);

    // A point from world to current user coordinates, and back.
    static geom::Point3d W2U(const geom::Point3d& pt);
    static geom::Point3d U2W(const geom::Point3d& pt);
    // The point (x, y, 0) converted; x and y of the result.
    static geom::Point2d W2U(const geom::Point2d& pt);
    static geom::Point2d U2W(const geom::Point2d& pt);

    // Index of the first match, -1 when there is none: an equal id; a point no farther than 0.001
    // away; a text equal ignoring the case of ASCII letters.
    static long FindInArr(cad::ObjectId id, cad::ObjectIdArray ids);
    static long FindInArr(geom::Point3d pt, cad::Point3dArray pts);
    static long FindInArr(std::string s, const cad::StringArray& a);

    // 1 when pt lies strictly inside the box widened by tol on every side, in plan; else 0.
    static int PointInRect(geom::Point3d pt, geom::Extents3d ext, double tol);

    // The length of the open path through the points; 0 for fewer than two.
    static double Getleng(cad::Point3dArray pts);
    // The area of the closed polygon through the points in plan; 0 for fewer than three.
    static double GetArea(cad::Point2dArray pts);
    // The area of a planar polygon in space with the given normal; 0 for fewer than three points or
    // a zero normal.
    static double GetArea(cad::Point3dArray pts, geom::Vector3d normal);

    // Whether pt lies inside or on the polygon in plan, by counting crossings of a ray to the right.
    // The polygon may be given open or closed (last point equal to the first).
    static bool IsPtInArea(geom::Point3d pt, const cad::Point3dArray& polygon);
    // 1 when the triangles from pt to every edge add up to the polygon's area (within tol); else 0.
    static int PointInRegion(geom::Point2d pt, cad::Point2dArray polygon, double tol);
    // 1 when inserting pt before its nearest vertex changes the polygon's area by tol or more; else 0.
    static int PointInRegion(geom::Point3d pt, cad::Point3dArray polygon, double tol);
};
