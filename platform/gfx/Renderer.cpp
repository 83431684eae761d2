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
#include <memory>
#include <new>

namespace gfx {

namespace {

Surface imageSurface(const Sheet& sheet) {
    const auto pixels = [](double units) { return std::max(1, static_cast<int>(std::lround(units))); };
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(sheet.width), pixels(sheet.height)));
}

// Whether cairo succeeded. Memory running out inside cairo throws std::bad_alloc, as it does in
// our own code: a sheet that could not be made for want of memory is not one that failed to paint,
// and must not be passed off as written.
bool succeeded(cairo_status_t status) {
    if (status == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    return status == CAIRO_STATUS_SUCCESS;
}

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Paints the sheet onto the surface; false when cairo reports a failure.
bool paint(cairo_surface_t* surface, const shared::RecordedGraphics& graphics, const Sheet& sheet,
           const Placement& placement, const SheetMapping& mapping) {
    bool painted = false;
    {
        const std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface));
        paintSheet(cr.get(), graphics, sheet, placement, mapping);
        painted = succeeded(cairo_status(cr.get()));
    }
    cairo_surface_flush(surface);
    return succeeded(cairo_surface_status(surface)) && painted;
}

// The bytes of the file in that format, or false.
bool encode(const shared::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
            const SheetMapping& mapping, FileFormat format, std::string& bytes) {
    if (format == FileFormat::Png) {
        Surface surface = imageSurface(sheet);
        return paint(surface.get(), graphics, sheet, placement, mapping) &&
               succeeded(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
    }
    Surface surface(
        format == FileFormat::Svg
            ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, sheet.width, sheet.height)
            : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, sheet.width, sheet.height));
    if (!paint(surface.get(), graphics, sheet, placement, mapping))
        return false;
    // A vector surface writes the rest of its file when it is finished.
    cairo_surface_finish(surface.get());
    return succeeded(cairo_surface_status(surface.get()));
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
