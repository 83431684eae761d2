/*
 * Builds sheets in device units and the affine map that turns a Placement's window into sheet
 * coordinates. The window is scaled to fit the sheet or drawn at a fixed millimetre scale, then
 * placed centred or at an offset, with y flipped so it runs down the sheet. The whole sheet can
 * also be turned half a turn. The window's device rectangle is kept for clipping.
 */
#include "gfx/SheetMapping.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Sheet Sheet::paper(double widthMm, double heightMm) {
    constexpr double kPointsPerMm = 72 / 25.4;
    // Paper is in points, 72 to the inch: a 420 mm sheet is 420 × 72 / 25.4 ≈ 1190.55 points wide,
    // and its hairline of 0.1 mm is about 0.283 points.
    return {widthMm * kPointsPerMm, heightMm * kPointsPerMm, kPointsPerMm, 0.1 * kPointsPerMm};
}

Sheet Sheet::image(int widthPx, int heightPx, double pixelsPerMm) {
    return {static_cast<double>(widthPx), static_cast<double>(heightPx), pixelsPerMm, 1};
}

std::optional<SheetMapping> mapWindow(const Sheet& sheet, const Placement& placement) {
    const double minX = std::min(placement.windowCorner1.x, placement.windowCorner2.x);
    const double minY = std::min(placement.windowCorner1.y, placement.windowCorner2.y);
    const double width = std::abs(placement.windowCorner1.x - placement.windowCorner2.x);
    const double height = std::abs(placement.windowCorner1.y - placement.windowCorner2.y);
    // The negated conjunction also returns nothing when any size is NaN.
    if (!(width > 0 && height > 0 && sheet.width > 0 && sheet.height > 0))
        return std::nullopt;
    // Example: a 10 × 10 window fitted to a 200 × 100 sheet takes min(20, 10) = 10 device units
    // per drawing unit, then centres at left 50, bottom 0.
    const double scale = placement.fit ? std::min(sheet.width / width, sheet.height / height)
                                       : placement.scale * sheet.unitsPerMm;
    if (!(scale > 0) || !std::isfinite(scale))
        return std::nullopt;
    // The window's lower left corner, measured up from the sheet's lower left corner.
    const double left =
        placement.centered ? (sheet.width - width * scale) / 2 : placement.offset.x * sheet.unitsPerMm;
    const double bottom =
        placement.centered ? (sheet.height - height * scale) / 2 : placement.offset.y * sheet.unitsPerMm;

    SheetMapping mapping;
    mapping.scale = scale;
    mapping.xx = scale;
    mapping.yy = -scale;
    mapping.x0 = left - scale * minX;
    // y0 flips the axis: world minY lands at sheet.height − bottom, so with bottom 0 the window's
    // base sits on the sheet's lower edge.
    mapping.y0 = sheet.height - bottom + scale * minY;
    // Half a turn takes device (x, y) to (width − x, height − y), so both scale terms change sign
    // and each offset is reflected about the sheet's size.
    if (placement.upsideDown) {
        mapping.xx = -mapping.xx;
        mapping.yy = -mapping.yy;
        mapping.x0 = sheet.width - mapping.x0;
        mapping.y0 = sheet.height - mapping.y0;
    }
    // The clip corners are mapped after any turn, so taking min and max keeps clipMin below
    // clipMax whichever way the axes run.
    const geom::Point2d a = mapping.apply({minX, minY});
    const geom::Point2d b = mapping.apply({minX + width, minY + height});
    mapping.clipMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    mapping.clipMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return mapping;
}

} // namespace gfx
