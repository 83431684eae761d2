#pragma once
// A streaming DXF reader on dxflib, as a C++ programmer would write one to count the drawing: a
// creation adapter collects the model space's block references and polyline vertices as the file
// goes by, and the shared tally counts them.

#include "FrameCounts.h"

#include <string>

namespace bench {

// False when dxflib cannot read the file.
bool collectDxf(const std::string& path, Collected& collected);

} // namespace bench
