/*
 * Turns the packed bits of a one-bit bitmap into an image of black and white pixels, and copies a
 * rectangle out of an image, as for one glyph of a strip. Both check their sizes first and return
 * nothing rather than read outside the bytes or the image.
 */
#include "gfx/MonochromeBitmap.h"

namespace gfx {

std::optional<Image> monochromeImage(int width, int height, std::span<const std::uint8_t> bits) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Rows pad to whole 16-bit words: a width of 20 gives (20 + 15) / 16 * 2 = 4 bytes per row,
    // not 3.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 15) / 16 * 2;
    if (bits.size() < rowBytes * static_cast<std::size_t>(height))
        return std::nullopt;
    Image image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte =
                bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)];
            const bool set = (byte >> (7 - x % 8)) & 1;
            image.pixels.push_back(set ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
        }
    return image;
}

std::optional<Image> cropped(const Image& image, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > image.width || y + height > image.height)
        return std::nullopt;
    Image part{width, height, {}};
    part.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            part.pixels.push_back(image.at(column, row));
    return part;
}

} // namespace gfx
