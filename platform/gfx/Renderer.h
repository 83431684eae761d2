#pragma once
// The one renderer of recorded graphics: a window of the drawing placed on a sheet, written as a
// PNG image, an SVG picture or a one-page PDF, or kept as an image in memory. Colours are the
// palette's over the sheet's background (colour 7 in its contrast), strokes as wide as their line
// weights.

#include "gfx/Image.h"
#include "gfx/Sheet.h"
#include "shared/RecordedGraphics.h"

#include <optional>
#include <string>

namespace gfx {

enum class FileFormat { Png, Svg, Pdf };

// The sheet is in pixels for PNG (Sheet::image, its size rounded to whole pixels) and in points
// for SVG and PDF (Sheet::paper). False when the window maps onto nothing (see mapWindow) or the
// file cannot be written. Memory running out, in cairo too, throws std::bad_alloc (as it does in
// renderToImage); the file is written whole or not at all, so a throw leaves the old one or none.
bool renderToFile(const shared::RecordedGraphics& graphics, const Sheet& sheet, const Placement& placement,
                  FileFormat format, const std::string& path);

// The sheet in pixels; nothing when the window maps onto nothing.
std::optional<Image> renderToImage(const shared::RecordedGraphics& graphics, const Sheet& sheet,
                                   const Placement& placement);

} // namespace gfx
