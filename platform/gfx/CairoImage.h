#pragma once
// Between images in memory and cairo's image surfaces: the one place that knows cairo's pixel
// layout.

#include "gfx/Image.h"

#include <memory>
#include <string>

#include <cairo.h>

namespace gfx {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Where cairo's streams write: bytes kept in a string (the closure) until the whole file is made;
// CAIRO_STATUS_NO_MEMORY when the string cannot grow.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length);

// The surface's pixels; a surface with an alpha channel is shown over white paper.
Image imageFromSurface(cairo_surface_t* surface);
// An opaque surface holding the image's pixels.
Surface surfaceFromImage(const Image& image);

} // namespace gfx
