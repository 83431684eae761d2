#pragma once
// TraySegmentBox: where a connection line's end counts as lying on a tray segment: the rectangle
// reaching 1.0 to either side of the segment, from its start to its end.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

struct TraySegmentBox {
    // The box around the segment of the tray, its polygon made.
    static TraySegmentBox around(cad::ObjectId tray, const geom::Point3d& start, const geom::Point3d& end);

    // The polygon from the segment: the start and end of its offset line at 1.0, then the end and
    // start of its offset line at -1.0 (none for a segment without length).
    void MakeBox();
    // Whether the point lies inside the box (z ignored): for a box whose sides run along the axes,
    // strictly inside its extents widened by 1e-6; for any other, when cutting the point into the
    // polygon after the start of the polygon's side nearest to it takes away an area of at least
    // 1e-8. A polygon of two points or fewer holds nothing.
    bool Contains(const geom::Point3d& point) const;

    cad::ObjectId tray;
    cad::Point3dArray polygon;
    geom::Point3d start;
    geom::Point3d end;
};
