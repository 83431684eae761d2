#pragma once
// The host's standard colour-index palette: indices 1 to 255 as red, green and blue; and true
// colours, as DXF keeps them, in the same terms.

#include <cstdint>
#include <string>

namespace gfx {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The palette's colour; black for an index outside 1 to 255 (ByBlock and ByLayer are resolved
// before colours are looked up). Index 7 is white, as on the host's dark screen.
Rgb aciColor(int index);
// The colour an index draws in over the background: index 7 in its contrast, black over a light
// background (white paper) and white over a dark one (the model space of the host's screen), as the
// host draws it; every other index as its colour.
Rgb aciColorOver(int index, const Rgb& background);

// A true colour 0x00RRGGBB (DXF group 420) as red, green and blue; the top byte is ignored. It
// draws as itself over any background.
Rgb trueColorRgb(std::int32_t value);

// The host's display name of a colour index: "ByBlock" (0), "ByLayer" (256), "red", "yellow",
// "green", "cyan", "blue", "magenta" and "white" for 1 to 7, any other index as its number.
std::string aciColorName(int index);

} // namespace gfx
