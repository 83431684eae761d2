#pragma once
// ZBLKBMP: turns the preview icon that a block table record keeps into an image-list entry or a
// bitmap file. A block without icon is shown by the placeholder bitmap of Trelmo's resources.

#include "cad/ObjectId.h"
#include "ui/controls/ImageList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class BlockTableRecord;
}

namespace trelmo {

// The placeholder for blocks without a preview icon: bitmap resource 26794 of Trelmo, 32 x 32
// pixels in 16 colours.
inline constexpr int kBlkIconPlaceholderResource = 26794;
// The placeholder's bytes as a bitmap resource holds them (a packed DIB).
std::vector<std::uint8_t> BlkIconPlaceholder();

} // namespace trelmo

class ZBLKBMP {
public:
    // Adds one image for a record that opens for write: its icon (true, also when the icon cannot
    // be read and nothing is added) or the placeholder (false). False and nothing added when the
    // record does not open.
    static bool AddPicRec(cad::ObjectId record, ui::ImageList& list);
    // Writes the record's icon as a bitmap file at the path; nothing when it has none or it
    // cannot be read. False only when there was a picture to write and its file could not be
    // written (the old file, if any, stays as it was).
    static bool OutfileRecord(cad::BlockTableRecord* record, const std::string& path);
    static bool OutfileRec(cad::ObjectId record, const std::string& path);
    static bool OutfileRef(cad::ObjectId reference, const std::string& path);
    // Writes the icon of every named block of the working database to "<name>.bmp" in the output
    // folder of the host's settings (where the system's drive root lands); a name's separators
    // become "_", so every file stays in that folder.
    static void testallbmp();
};
