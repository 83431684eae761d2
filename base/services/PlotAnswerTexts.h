#pragma once
// The texts the batch plot driver answers PLOT's orientation, scale and offset questions with, as
// the host's releases take them.

#include "geom/Extents3d.h"

#include <string>

namespace trelmo::services::plot {

// "L" when the frame is wider than high, both truncated to whole units, else "P" (so a square
// frame plots portrait).
std::string orientationOfFrame(const geom::Extents3d& frame);
// "F" to fit; else the scale exactly as PLOT reads it back: a whole number of drawing units to one
// plotted unit as the ratio "1=300", any other scale with every digit it needs.
std::string scaleAnswer(bool fit, double scale);
// Centred: "居中" before release 16.1, whose PLOT took the localised word, and "C" from 16.1 on;
// else the offsets with five decimals as "x,y".
std::string offsetAnswer(bool center, double version, double offsetx, double offsety);

} // namespace trelmo::services::plot
