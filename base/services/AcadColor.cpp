/*
 * Maps colour codes to RGB and back. The codes -22 and -23 give fixed black and white, codes above
 * 255 pass through as RGB, 0 to 255 go through the palette, and other negative codes select a
 * system colour. The reverse search scans palette entries 1 to 254 for the smallest summed channel
 * difference.
 */
#include "services/AcadColor.h"

#include "gfx/AciPalette.h"
#include "ui/dc/Color.h"
#include "ui/dc/SystemMetrics.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr long kBlackCode = -22;
constexpr long kWhiteCode = -23;

// Repacks the palette entry's three channels into the ColorRef layout.
ui::ColorRef paletteColor(int index) {
    const gfx::Rgb color = gfx::aciColor(index);
    return ui::rgb(color.red, color.green, color.blue);
}

} // namespace

unsigned long GetRGBColor(long code) {
    if (code == kBlackCode)
        return ui::rgb(0, 0, 0);
    if (code == kWhiteCode)
        return ui::rgb(255, 255, 255);
    if (code > 255)
        return static_cast<unsigned long>(code);
    if (code >= 0)
        return paletteColor(static_cast<int>(code));
    // -1 - code cannot overflow for a negative code; an index beyond int is no system colour.
    const long index = -1 - code;
    return ui::systemColor(index <= INT_MAX ? static_cast<int>(index) : -1);
}

int GetNearestACI(unsigned long rgb) {
    const auto value = static_cast<ui::ColorRef>(rgb);
    int best = INT_MAX;
    int result = 0;
    // Entries 0 and 255 are never candidates, and the first entry always beats INT_MAX, so the
    // result is always 1 to 254.
    for (int index = 1; index <= 254; ++index) {
        const ui::ColorRef color = paletteColor(index);
        // For example, rgb(10, 20, 30) against a palette colour of (0, 0, 0) gives 10 + 20 + 30 =
        // 60.
        const int distance =
            std::abs(static_cast<int>(ui::redOf(color)) - static_cast<int>(ui::redOf(value))) +
            std::abs(static_cast<int>(ui::greenOf(color)) - static_cast<int>(ui::greenOf(value))) +
            std::abs(static_cast<int>(ui::blueOf(color)) - static_cast<int>(ui::blueOf(value)));
        if (distance < best) {
            best = distance;
            result = index;
        }
    }
    return result;
}

int GetcolorIndex(unsigned long rgb) {
    return GetNearestACI(rgb);
}
