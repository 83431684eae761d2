/*
 * Reads and writes PNG images through cairo's stream functions, and rescales images by painting
 * one cairo surface onto another. Reading feeds cairo from a span that shrinks as bytes are
 * consumed; writing and scaling first turn the image into a surface, and scaling reads the painted
 * surface back into an image.
 */
#include "gfx/PngFile.h"

#include "gfx/CairoImage.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

bool hasPixels(const Image& image) {
    // An image is usable only when its sizes are positive and its pixel count matches them, so a
    // surface is never built from too few pixels.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

// Where cairo reads a PNG from: the bytes not read yet.
struct Reader {
    std::span<const std::uint8_t> rest;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    // A request longer than what is left fails the read instead of copying past the end, so a
    // truncated PNG makes cairo report an error.
    if (reader->rest.size() < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->rest.data(), length);
    reader->rest = reader->rest.subspan(length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<Image> readPng(std::span<const std::uint8_t> bytes) {
    if (!looksLikePng(bytes))
        return std::nullopt;
    Reader reader{bytes};
    Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return imageFromSurface(surface.get());
}

std::optional<std::string> writePng(const Image& image) {
    if (!hasPixels(image))
        return std::nullopt;
    Surface surface = surfaceFromImage(image);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

std::optional<Image> scaled(const Image& image, int width, int height) {
    if (!hasPixels(image) || width <= 0 || height <= 0)
        return std::nullopt;
    Surface source = surfaceFromImage(image);
    Surface target(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(target.get());
    // The scale maps source pixels onto target pixels: a 100-wide image drawn 50 wide gets a
    // factor of 0.5.
    cairo_scale(cr, static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    // Edge pixels repeat outwards instead of fading into black at the border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return imageFromSurface(target.get());
}

} // namespace gfx
