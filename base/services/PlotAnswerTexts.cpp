#include "services/PlotAnswerTexts.h"

#include "os/NumberText.h"

#include <cmath>

namespace trelmo::services::plot {

std::string orientationOfFrame(const geom::Extents3d& frame) {
    // Truncated as doubles: the same whole numbers as an integer cast, without overflowing on huge
    // frames.
    const double width = std::trunc(frame.maxPoint.x - frame.minPoint.x);
    const double height = std::trunc(frame.maxPoint.y - frame.minPoint.y);
    return std::fabs(width) > std::fabs(height) ? "L" : "P";
}

std::string scaleAnswer(bool fit, double scale) {
    if (fit)
        return "F";
    // The ratio only where PLOT's division of its sides gives back the very same scale.
    const double drawingUnits = 1 / scale;
    if (scale > 0 && scale < 1 && drawingUnits == std::floor(drawingUnits) && 1 / drawingUnits == scale)
        return "1=" + os::formatShortest(drawingUnits);
    return os::formatShortest(scale);
}

std::string offsetAnswer(bool center, double version, double offsetx, double offsety) {
    if (center)
        return version < 16.1 ? "居中" : "C";
    return os::formatFixed(offsetx, 5) + "," + os::formatFixed(offsety, 5);
}

} // namespace trelmo::services::plot
