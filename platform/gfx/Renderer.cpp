#include "gfx/Renderer.h"

#include "gfx/Painter.h"
#include "gfx/SheetMapping.h"
#include "os/Files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace gfx {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Where cairo's streams write: bytes kept until the whole file is made.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

Surface imageSurface(const Sheet& sheet) {
    const auto pixels = [](double units) { return std::max(1, static_cast<int>(std::lround(units))); };
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(sheet.width), pixels(sheet.height)));
}

// Paints the sheet onto the surface; false when cairo reports a failure.
bool paint(cairo_surface_t* surface, const cad::RecordedGraphics& graphics, const Sheet& sheet,
           const Placement& placement, const SheetMapping& mapping) {
    cairo_t* cr = cairo_create(surface);
    paintSheet(cr, graphics, sheet, placement, mapping);
    const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return painted && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// The bytes of the file in that format, or false.
bool encode(const cad::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
            const SheetMapping& mapping, FileFormat format, std::string& bytes) {
    if (format == FileFormat::Png) {
        Surface surface = imageSurface(sheet);
        return paint(surface.get(), graphics, sheet, placement, mapping) &&
               cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
    }
    Surface surface(
        format == FileFormat::Svg
            ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, sheet.width, sheet.height)
            : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, sheet.width, sheet.height));
    if (!paint(surface.get(), graphics, sheet, placement, mapping))
        return false;
    // A vector surface writes the rest of its file when it is finished.
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

bool renderToFile(const cad::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
                  FileFormat format, const std::string& path) {
    const std::optional<SheetMapping> mapping = mapWindow(sheet, placement);
    std::string bytes;
    return mapping && encode(graphics, sheet, placement, *mapping, format, bytes) &&
           os::replaceFile(path, bytes);
}

std::optional<Image> renderToImage(const cad::RecordedGraphics& graphics, const Sheet& sheet,
                                   const Placement& placement) {
    const std::optional<SheetMapping> mapping = mapWindow(sheet, placement);
    if (!mapping)
        return std::nullopt;
    Surface surface = imageSurface(sheet);
    if (!paint(surface.get(), graphics, sheet, placement, *mapping))
        return std::nullopt;
    Image image;
    image.width = cairo_image_surface_get_width(surface.get());
    image.height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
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

} // namespace gfx
