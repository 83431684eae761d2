#pragma once
// What a plot was asked for: the answers of the PLOT command, read into values.

#include "geom/Point3d.h"
#include "geom/Vector2d.h"
#include "hostapp/plot/PaperSize.h"

#include <string>

namespace cad {

enum class PaperUnits { Millimeters, Inches };

struct PlotSettings {
    std::string layout = "Model";
    std::string device;
    std::string paperName;
    PaperSize paper;
    PaperUnits units = PaperUnits::Millimeters;
    bool landscape = true;
    bool upsideDown = false;
    // The plot area: a window given by two opposite corners, in world coordinates.
    geom::Point3d windowCorner1;
    geom::Point3d windowCorner2;
    bool fit = true;
    // Paper units per drawing unit, when not fitted.
    double scale = 1;
    bool centered = false;
    // From the paper's lower left corner to the window's, in paper units, when not centred.
    geom::Vector2d offset;
    bool plotStyles = true;
    // Plot style tables are kept as named; the sheet is drawn in the entities' own colours.
    std::string styleTable;
    bool lineWeights = true;
    // Graphics are flat: removing hidden lines changes nothing.
    bool hideLines = false;
    bool toFile = false;
    std::string fileName;
    // The stand-in keeps no page setups: the answer is recorded only.
    bool saveChanges = false;
};

} // namespace cad
