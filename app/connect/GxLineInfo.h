#pragma once
// GxLineInfo: the point-by-point connection line of kqconnpl. The user gives the points one after
// the other; a point given within 1 unit (in x and y) of an equipment reference snaps to that
// reference's nearest link point, however far the link point lies from it. The link points are the
// reference's own nine (FNCRef::GetWcsLinePoint), not the box midpoints the other connection
// commands use.

#include "toolkit/CKQLineInfo.h"

#include <string>

class GxLineInfo : public CKQLineInfo {
public:
    // Asks "\n第一点:" and then "\n下一点:" until the user ends or cancels, each point snapped
    // (entities of the types); the connection line is made at the second point and grows by one
    // vertex a point, its id kept. The reference the first point snapped to, and the one the last
    // snapped point of the others snapped to (null ids when none did). True when a line was made.
    bool DrawByPoints(const std::string& types, cad::ObjectId& firstBlock, cad::ObjectId& lastBlock);
    // The link point nearest to the point (taken at z 0) among the entities of the types crossing
    // the square of half-width 1 around it (the first of equals), and its entity: true when one was
    // found, else the point is given back unchanged.
    static bool SnapToLinkPoint(const std::string& types, const geom::Point3d& point, geom::Point3d& snapped,
                                cad::ObjectId& block);
};
