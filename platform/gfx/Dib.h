#pragma once
// Device-independent bitmaps as the host stores them (block preview icons, bitmap resources): a
// packed DIB is a 40-byte information header, a colour table of 4 bytes (blue, green, red, 0) per
// colour and the pixel rows, bottom-up unless the height is negative, each padded to 4 bytes.
// The colour count is the header's used-colour count, or, when that is 0, 2, 16 or 256 for 1, 4
// or 8 bits per pixel and none for other depths.

#include "gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

inline constexpr std::size_t kDibHeaderSize = 40;

// Where the parts of a packed DIB lie, as its header tells.
struct DibLayout {
    int width = 0;
    // Positive: rows bottom-up; negative: top-down.
    int height = 0;
    int bitsPerPixel = 0;
    std::size_t headerSize = 0;
    std::size_t colorCount = 0;
    std::size_t rowStride = 0;
    // The size of header, colour table and bits together.
    std::size_t totalSize = 0;
};

// The layout of the bytes when they hold a whole uncompressed DIB of 1, 4, 8, 24 or 32 bits per
// pixel; nothing when they are truncated, the colour count does not fit the data or the header
// asks for what cannot be read. Nothing past `bytes` is ever looked at.
std::optional<DibLayout> dibLayout(std::span<const std::uint8_t> bytes);

// The image a packed DIB shows; nothing when dibLayout refuses it. An index past the colour table
// shows black.
std::optional<Image> readPackedDib(std::span<const std::uint8_t> bytes);

// A packed DIB of the image at 4, 8 or 24 bits per pixel (bottom-up rows). The indexed depths get
// a colour table of the image's distinct colours; nothing when the image has more colours than the
// depth can index, no pixels, or the depth is not one of those.
std::optional<std::vector<std::uint8_t>> writePackedDib(const Image& image, int bitsPerPixel);

// The smallest of 4, 8 and 24 bits per pixel that holds every colour of the image.
int fittingBitsPerPixel(const Image& image);

} // namespace gfx
