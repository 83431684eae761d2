/*
 * Moves pixels between gfx Images and cairo image surfaces in RGB24 format, and gives cairo's
 * stream writers a callback that collects their output in a std::string. A surface in any other
 * format is first painted over white into a new RGB24 surface and then read. Surfaces are held by
 * Surface, a unique_ptr whose deleter calls cairo_surface_destroy.
 */
#include "gfx/CairoImage.h"

#include <cstdint>
#include <new>

namespace gfx {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // No throw may pass through cairo, which is C: a string that cannot grow is cairo's own
    // failure to allocate, which its caller then sees in the stream's status.
    try {
        // The closure must point to the std::string receiving the stream.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    } catch (...) {
        // Any other exception is reported to cairo as a write error.
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void SurfaceDeleter::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

namespace {

// An opaque copy of the surface with transparent parts over white.
Surface overWhite(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    Surface opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(opaque.get());
    // White is painted first, then the surface with cairo's default OVER operator, so alpha blends
    // onto white.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The flush makes the painted pixels reach memory before imageFromSurface reads them.
    cairo_surface_flush(opaque.get());
    return opaque;
}

} // namespace

Image imageFromSurface(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
        return imageFromSurface(overWhite(surface).get());
    // Pending drawing must reach memory before the data pointer is read.
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    // Rows are addressed by cairo's stride, which may exceed width × 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // RGB24 keeps each pixel in a 32-bit word as 0x00RRGGBB.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back({static_cast<std::uint8_t>(row[x] >> 16),
                                    static_cast<std::uint8_t>(row[x] >> 8),
                                    static_cast<std::uint8_t>(row[x])});
    }
    return image;
}

Surface surfaceFromImage(const Image& image) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height));
    // Flushed before the memory is written directly.
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // cairo returns no data for a surface that failed to be created; the loop is then skipped and
    // that surface is returned.
    for (int y = 0; y < image.height && data; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const Rgb& pixel = image.at(x, y);
            // red is widened to 32 bits before shifting; green and blue promote to int, where
            // their shifts fit.
            row[x] = static_cast<std::uint32_t>(pixel.red) << 16 | pixel.green << 8 | pixel.blue;
        }
    }
    // Tells cairo its memory was changed behind its back, so cached state is dropped.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace gfx
