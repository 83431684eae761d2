#pragma once
// Bitmap files: a 14-byte file header ("BM", the file's size, the offset of the bits) followed by
// a packed device-independent bitmap.

#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

inline constexpr std::size_t kBmpFileHeaderSize = 14;

// True when the bytes begin as a bitmap file does.
bool looksLikeBmp(std::span<const std::uint8_t> bytes);

// The packed DIB inside a bitmap file; empty when the file header is not one or disagrees with the
// DIB about where the bits start, or the DIB is refused (see dibLayout).
std::span<const std::uint8_t> packedDibOfBmp(std::span<const std::uint8_t> bytes);
std::optional<Image> readBmp(std::span<const std::uint8_t> bytes);

// A bitmap file holding the packed DIB; nothing when the DIB is refused.
std::optional<std::vector<std::uint8_t>> bmpOfPackedDib(std::span<const std::uint8_t> dib);
// A bitmap file of the image at the smallest of 4, 8 and 24 bits per pixel that holds its colours.
std::optional<std::vector<std::uint8_t>> writeBmp(const Image& image);

} // namespace gfx
