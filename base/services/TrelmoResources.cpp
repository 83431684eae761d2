#include "services/TrelmoResources.h"

#include "os/Resources.h"
#include "services/ZBLKBMP.h"

#include <cstdint>
#include <vector>

namespace {

// The drag cursor: its hot spot (x, y), then 16 rows of 16 pixels, one bit each from the left, a set
// bit drawn black: an arrow over a small box that stands for the dragged entries.
std::vector<std::uint8_t> dragCursor() {
    return {0,    0,                                         // hot spot
            0x80, 0x00, 0xC0, 0x00, 0xE0, 0x00, 0xF0, 0x00,  // the arrow
            0xF8, 0x00, 0xFC, 0x00, 0xF0, 0x00, 0xD8, 0x00,  //
            0x8C, 0x00, 0x0C, 0x00, 0x07, 0xFE, 0x04, 0x02,  // the box
            0x04, 0x02, 0x04, 0x02, 0x04, 0x02, 0x07, 0xFE}; //
}

} // namespace

void registerTrelmoResources() {
    os::ResourceModule& module = os::resourceModule("Trelmo.arx");
    module.add(os::kCursorResource, kDragCursorResource, dragCursor());
    module.add(os::kBitmapResource, trelmo::kBlkIconPlaceholderResource, trelmo::BlkIconPlaceholder());
}
