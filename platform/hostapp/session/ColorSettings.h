#pragma once
// The host's current colour settings of its drawing window, as colours 0x00BBGGRR. The model-space
// background is black until a test or a setting changes it.

#include <cstdint>

namespace cad {

struct ColorSettings {
    std::uint32_t modelBackground = 0x000000;
    std::uint32_t layoutBackground = 0xFFFFFF;
    std::uint32_t crosshair = 0xFFFFFF;
};

// Fills the settings; false when the host cannot give them (a test may make it so).
bool getCurrentColors(ColorSettings& settings);
void setCurrentColors(const ColorSettings& settings);
// Makes getCurrentColors fail, or succeed again.
void setCurrentColorsAvailable(bool available);

} // namespace cad
