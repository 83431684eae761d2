#pragma once
// A rendered image in memory: rows of pixels from the top, each a colour.

#include "gfx/AciPalette.h"

#include <vector>

namespace gfx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace gfx
