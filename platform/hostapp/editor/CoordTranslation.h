#pragma once
// Converts points and displacements between the world, the current user coordinate system and the
// current view's display coordinate system, named by the host's codes.

#include "geom/Point3d.h"

namespace cad {

enum CoordSysCode : short {
    kWorldCoords = 0,
    kUserCoords = 1,
    kDisplayCoords = 2,
};

// `point` given in system `from`, as coordinates of system `to`. A displacement is turned but not
// moved: origins do not matter to it. RTNORM; RTERROR, with `result` untouched, for a code that
// names none of the three systems.
int translateCoords(const geom::Point3d& point, int from, int to, bool displacement, geom::Point3d& result);

} // namespace cad
