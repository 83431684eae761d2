#pragma once
// The band a polyline's widths cover, as it is drawn and measured: a quadrilateral per straight
// segment, mitred where two straight segments meet (square at the ends of a run, and where the
// segments meet at almost no angle), and a run of quadrilaterals along each arc segment.

#include "cad/entities/PolylineShape.h"
#include "geom/Point2d.h"

#include <array>
#include <vector>

namespace cad {

using BandFace = std::array<geom::Point2d, 4>;

// The faces in the shape's plane (without its elevation), each corner in turn around it. A
// constant width above zero stands for every segment's widths. None when every width is zero.
std::vector<BandFace> polylineBandFaces(const PolylineShape& shape, double constantWidth);

} // namespace cad
