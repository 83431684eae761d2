/*
 * Turns plot settings into what a plot needs: the paper ordered by orientation, a placement whose
 * scale and offset are converted from paper units to millimetres, and model space recorded with
 * non-plotting layers left out.
 */
#include "cad/graphics/PlotOutput.h"

#include "cad/Database.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <algorithm>

namespace cad {

namespace {

constexpr double kMmPerInch = 25.4;

double mmPerPaperUnit(const PlotSettings& settings) {
    // In inches, a scale of 0.5 becomes 12.7 and an offset coordinate of 2 becomes 50.8 mm.
    return settings.units == PaperUnits::Inches ? kMmPerInch : 1;
}

} // namespace

gfx::Sheet plotSheet(const PlotSettings& settings) {
    const double longer = std::max(settings.paper.widthMm, settings.paper.heightMm);
    const double shorter = std::min(settings.paper.widthMm, settings.paper.heightMm);
    // Paper of 210 by 297 gives 297 across in landscape and 210 across in portrait.
    return settings.landscape ? gfx::Sheet::paper(longer, shorter) : gfx::Sheet::paper(shorter, longer);
}

gfx::Placement plotPlacement(const PlotSettings& settings) {
    gfx::Placement placement;
    placement.windowCorner1 = settings.windowCorner1.convert2d();
    placement.windowCorner2 = settings.windowCorner2.convert2d();
    placement.fit = settings.fit;
    placement.scale = settings.scale * mmPerPaperUnit(settings);
    placement.centered = settings.centered;
    placement.offset = settings.offset * mmPerPaperUnit(settings);
    placement.upsideDown = settings.upsideDown;
    placement.lineWeights = settings.lineWeights;
    return placement;
}

RecordedGraphics plotGraphics(const Database& database) {
    GraphicsRecorder recorder;
    recorder.setPlotting(true);
    // If model space does not open, the graphics come back empty.
    recorder.drawBlockContents(database.modelSpaceId());
    return recorder.takeGraphics();
}

} // namespace cad
