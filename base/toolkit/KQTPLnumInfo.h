#pragma once
// KQTPLnumInfo: one neighbour of a polyline vertex as the vertex search finds it: the vertex, the
// vertex before or after it, and the start width of the segment that joins them.

#include "geom/Point3d.h"

class KQTPLnumInfo {
public:
    geom::Point3d vertex;
    geom::Point3d neighbour;
    // Filled by whoever fills the record; 0 until then, so that copying a fresh record reads no
    // undefined value.
    double width = 0;
};
