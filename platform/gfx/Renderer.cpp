#include "gfx/Renderer.h"

#include "gfx/CairoImage.h"
#include "gfx/Painter.h"
#include "gfx/SheetMapping.h"
#include "os/Files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

Surface imageSurface(const Sheet& sheet) {
    const auto pixels = [](double units) { return std::max(1, static_cast<int>(std::lround(units))); };
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(sheet.width), pixels(sheet.height)));
}

// Paints the sheet onto the surface; false when cairo reports a failure.
bool paint(cairo_surface_t* surface, const shared::RecordedGraphics& graphics, const Sheet& sheet,
           const Placement& placement, const SheetMapping& mapping) {
    cairo_t* cr = cairo_create(surface);
    paintSheet(cr, graphics, sheet, placement, mapping);
    const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return painted && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// The bytes of the file in that format, or false.
bool encode(const shared::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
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

bool renderToFile(const shared::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
                  FileFormat format, const std::string& path) {
    const std::optional<SheetMapping> mapping = mapWindow(sheet, placement);
    std::string bytes;
    return mapping && encode(graphics, sheet, placement, *mapping, format, bytes) &&
           os::replaceFile(path, bytes);
}

std::optional<Image> renderToImage(const shared::RecordedGraphics& graphics, const Sheet& sheet,
                                   const Placement& placement) {
    const std::optional<SheetMapping> mapping = mapWindow(sheet, placement);
    if (!mapping)
        return std::nullopt;
    Surface surface = imageSurface(sheet);
    if (!paint(surface.get(), graphics, sheet, placement, *mapping))
        return std::nullopt;
    return imageFromSurface(surface.get());
}

} // namespace gfx
