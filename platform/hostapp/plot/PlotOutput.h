#pragma once
// How a plot's settings become a sheet: the paper in the orientation asked for, the window placed
// on it by scale or fit and offset or centre, and the graphics of model space as a plot sees them.

#include "gfx/Sheet.h"
#include "hostapp/plot/PlotSettings.h"
#include "shared/RecordedGraphics.h"

#include <string>
#include <string_view>

namespace cad {

class Database;

// The page of paper: landscape runs the longer side across, portrait the shorter.
gfx::Sheet plotSheet(const PlotSettings& settings);
gfx::Placement plotPlacement(const PlotSettings& settings);
// Model space's graphics without the layers that are set not to plot.
shared::RecordedGraphics plotGraphics(const Database& database);

// Where a plot's sheet is written: inside the output folder of the host's settings (the current
// folder while it names none). Plotted to a file, the last name of the file name given, so that a
// plot never leaves the folder, with ".pdf" added unless it ends so; the file is replaced. Plotted
// to the device, "<drawing>-Model.pdf", numbered "-2", "-3", ... when that file exists, so that
// every sheet a device prints is kept. A file name given empty takes the device's first name.
std::string plotFilePath(const PlotSettings& settings, std::string_view drawingFileName);

} // namespace cad
