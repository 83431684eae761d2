#pragma once
// PNG images through cairo, and images scaled to another size.

#include "gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gfx {

// True when the bytes begin with the PNG signature.
bool looksLikePng(std::span<const std::uint8_t> bytes);
// The image a PNG holds, transparent parts over white; nothing when the bytes are no PNG.
std::optional<Image> readPng(std::span<const std::uint8_t> bytes);
// The PNG file's bytes; nothing for an image without pixels.
std::optional<std::string> writePng(const Image& image);

// The image stretched (or shrunk) smoothly to the size given; nothing for a size or an image
// without pixels.
std::optional<Image> scaled(const Image& image, int width, int height);

} // namespace gfx
