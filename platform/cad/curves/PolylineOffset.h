#pragma once
// The offset of a polyline's shape, in its own plane, by the rules of OffsetCurves.h.

#include "cad/entities/PolylineShape.h"

#include <optional>

namespace cad {

// The shape at `distance` to the right of `shape` (seen from the tip of its normal), with its
// flags, elevation, thickness and normal; each vertex keeps the widths of the vertex it comes from.
// Nothing when no segment remains.
std::optional<PolylineShape> offsetPolylineShape(const PolylineShape& shape, double distance);

} // namespace cad
