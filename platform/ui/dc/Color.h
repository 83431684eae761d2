#pragma once
// Colours as the host passes them to drawing calls: 0x00BBGGRR, red in the low byte.

#include <cstdint>

namespace ui {

using ColorRef = std::uint32_t;

constexpr ColorRef rgb(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr unsigned redOf(ColorRef color) {
    return color & 0xFF;
}
constexpr unsigned greenOf(ColorRef color) {
    return (color >> 8) & 0xFF;
}
constexpr unsigned blueOf(ColorRef color) {
    return (color >> 16) & 0xFF;
}

// "No colour of its own": a control or cell with this colour uses its default.
inline constexpr ColorRef kDefaultColor = 0xFF000000;

} // namespace ui
