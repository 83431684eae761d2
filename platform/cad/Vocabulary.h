#pragma once
// The types that appear in the modules' exported signatures: string, point and id arrays, result
// buffers, the host's result codes and DXF group-code constants, module handles.

#include "cad/ObjectId.h"
#include "cad/ResBuf.h"
#include "cad/Status.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <string>
#include <vector>

namespace cad {

// The host's string array and the standard vector of strings are one type here.
using StringArray = std::vector<std::string>;
using Point2dArray = std::vector<geom::Point2d>;
using Point3dArray = std::vector<geom::Point3d>;
using ObjectIdArray = std::vector<ObjectId>;
using DoubleArray = std::vector<double>;
using IntArray = std::vector<int>;

// Editor result codes, passed through unchanged by everything that wraps an editor call.
enum ResultCode : int {
    RTNORM = 5100,
    RTNONE = 5000,
    RTERROR = -5001,
    RTCAN = -5002,
    RTREJ = -5003,
    RTKWORD = -5005,
};

// A loaded module, as the module loader hands it out.
using ModuleHandle = void*;

} // namespace cad
