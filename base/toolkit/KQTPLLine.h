#pragma once
// Polyline queries and edits, and the points where curves cross.

#include "toolkit/KQTPLnumInfo.h"

#include "cad/RxClass.h"
#include "cad/Vocabulary.h"

#include <vector>

namespace cad {
class Polyline;
}

// The polyline queries and edits: vertex lists, the segment and vertex at a point, closest points and
// distances along a curve, opening and closing, trimming and breaking, and small line geometry;
// and the crossing points of lines, lightweight polylines, arcs and circles, each entity rebuilt as
// straight segments and circular arcs (a polyline as straight segments, its bulges ignored) and the
// pieces met one by one, so that the points come in the order of the pieces. Failures give neutral
// results (0, -1, false or a null id); nothing is printed.
class KQTPLLine {
public:
    KQTPLLine() = default;
    ~KQTPLLine() = default;

    // Vertex lists and single vertices; vertices are handed out as (x, y, 0).
    static int getALLPoints(cad::ObjectId id, cad::Point3dArray& pts);
    // The same for a 2-D polyline, read through a lightweight copy; `pts` changes only on success.
    static int getALLPoints2dPL(cad::ObjectId id, cad::Point3dArray& pts);
    static bool getnumPoint(cad::ObjectId id, int index, geom::Point3d& pt);
    static cad::RxClass* GetEntType(cad::ObjectId id);

    // Vertex and segment lookups.
    static int getPtPosition(cad::Polyline* pl, geom::Point3d pt);
    static int getPtPosition(cad::ObjectId id, geom::Point3d pt);
    static int getPtnumPos(cad::ObjectId id, geom::Point3d& pt, int& nearVertex, int& segment);
    static int IsLinePointPort(cad::ObjectId id, geom::Point3d pt, int& index);
    static bool getPtNear3Pt(cad::ObjectId id, geom::Point3d& pt, std::vector<KQTPLnumInfo>& out, double tol);
    static bool getPtNear3Pt(cad::ObjectId id, geom::Point3d& pt, cad::Point3dArray& out, double tol);

    // Closest points and distances along a curve.
    static int getClosestPointTo(cad::ObjectId id, geom::Point3d& pt, geom::Point3d& closest);
    static double getClosestPointToLineDis(cad::ObjectId id, geom::Point3d& pt);
    static int getDisFromPoint(cad::ObjectId id, geom::Point3d pt, double& dist);
    static int SortPtInCurve(cad::Point3dArray& pts, cad::ObjectId id);

    // Edits. SetLineStartp and CutFrom2Pt do nothing for an entity that is no polyline.
    static void SetLineStartp(cad::ObjectId& id, geom::Point3d& pt);
    static void SetLineEndp(cad::ObjectId& id, geom::Point3d& pt);
    // Opening keeps the former closing segment: a vertex 0.001 below vertex 0 is appended.
    static void Setclose(cad::ObjectId id, bool close);
    // An offset copy of the curve in model space of the working drawing (the platform decides the
    // side of a positive distance); null when the curve does not open or has no offset.
    static cad::ObjectId Cutoffectpline(cad::ObjectId id, double dist);
    // Offset copies at dist and at -dist, one after the other.
    static void Cutoffectpline(cad::ObjectId id, double dist, cad::ObjectId& plus, cad::ObjectId& minus);
    static void CutFrom2Pt(geom::Point3d p1, geom::Point3d p2, cad::ObjectId& id);
    static cad::ObjectId BreakPLine(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2);
    static cad::ObjectId BreakArc(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2);
    static cad::ObjectId BreakLine(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2);

    // Line geometry and tests.
    static double GetLineAngle(cad::ObjectId id);
    static int IsParallel(cad::ObjectId a, cad::ObjectId b);
    static double GetLineDis(cad::ObjectId a, cad::ObjectId b);
    // The foot of the perpendicular in plan; the origin when a and b coincide and define no line.
    static geom::Point3d GetProjectPtInLine(geom::Point3d p, geom::Point3d a, geom::Point3d b);
    static int PtInLine(geom::Point3d pt, cad::ObjectId id);

    // Where the line, polyline or arc `id` crosses each entity of `ids`, nothing extended; entities
    // that do not open, or are not exactly a line, polyline, circle or arc, add nothing.
    static cad::Point3dArray GetIntersectWith(cad::ObjectId id, cad::ObjectIdArray ids);
    // Where the two entities cross, extended by `mode` (0 neither, 1 the first, 2 the second, 3 both;
    // any other value counts as 0); empty for a pair of classes not handled.
    static cad::Point3dArray GetIntersectWith(cad::ObjectId first, cad::ObjectId second, int mode);
};
