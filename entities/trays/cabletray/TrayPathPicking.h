#pragma once
// Picking a tray route point by point, with the route so far shown as a temporary polyline, and
// the relation of each picked point to the trays already in the drawing.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <vector>

// Relation codes of a picked point to the tray found around it.
enum TrayPointCode {
    kTrayNone = -1,  // no tray around the point (or none that opened)
    kTrayStart = 0,  // the tray's start point
    kTrayEnd = 1,    // the tray's end point
    kTrayOnTray = 2, // on or near the tray, none of its vertices
    kTrayVertex = 3, // an inner vertex
};

// Asks for "\n第一点:" and then "\n下一点:" until the user ends the route; one code and tray id per
// point. True when at least two points were picked; the temporary polyline is gone afterwards.
bool PickTrayPath(cad::Point3dArray& points, std::vector<int>& codes, cad::ObjectIdArray& ids);
// Appends the point's code and tray id.
void RecordTrayPoint(const geom::Point3d& point, std::vector<int>& codes, cad::ObjectIdArray& ids);
// The relation of the point to the first tray that opens among those within the settings'
// "LINEWEIGHT" of it; `id` is that tray's (or the last one tried).
int ClassifyTrayPoint(const geom::Point3d& point, cad::ObjectId& id);
