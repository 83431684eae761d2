#pragma once
// How a plot's settings become a sheet: the paper in the orientation asked for, the window placed
// on it by scale or fit and offset or centre, and the graphics of model space as a plot sees them.

#include "cad/graphics/PlotSettings.h"
#include "cad/graphics/RecordedGraphics.h"
#include "gfx/Sheet.h"

namespace cad {

class Database;

// The page of paper: landscape runs the longer side across, portrait the shorter.
gfx::Sheet plotSheet(const PlotSettings& settings);
gfx::Placement plotPlacement(const PlotSettings& settings);
// Model space's graphics without the layers that are set not to plot.
RecordedGraphics plotGraphics(const Database& database);

} // namespace cad
