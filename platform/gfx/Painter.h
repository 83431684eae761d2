#pragma once
// Paints recorded graphics onto a cairo context through a sheet mapping: strokes in their colour
// on paper, line weight and dash pattern; filled polygons; text in the cells of the platform's
// text model.

#include "gfx/Sheet.h"
#include "gfx/SheetMapping.h"
#include "shared/RecordedGraphics.h"

typedef struct _cairo cairo_t;

namespace gfx {

// Paints the sheet's background, clips to the window and paints every primitive in order.
void paintSheet(cairo_t* cr, const shared::RecordedGraphics& graphics, const Sheet& sheet,
                const Placement& placement, const SheetMapping& mapping);

} // namespace gfx
