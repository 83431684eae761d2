#pragma once
// Monochrome bitmaps made from their bits, as the host makes glyph strips (`CreateBitmap` with one
// plane of one bit per pixel), and a part of an image, such as one glyph of a strip.

#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace gfx {

// The image of a monochrome bitmap: rows top first, each padded to whole 16-bit words, the high
// bit of a byte leftmost; a set bit is white, a clear bit black. Nothing when a size is not
// positive or the bytes are fewer than the rows need.
std::optional<Image> monochromeImage(int width, int height, std::span<const std::uint8_t> bits);

// The part of the image from (x, y) of that size; nothing when it does not lie wholly inside.
std::optional<Image> cropped(const Image& image, int x, int y, int width, int height);

} // namespace gfx
