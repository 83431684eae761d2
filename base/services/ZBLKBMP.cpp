/*
 * Turns block records' preview icons into bitmaps. iconBitmap decodes the packed DIB a record
 * keeps. The entry points either add that bitmap to an image list, falling back to the placeholder
 * resource, or save it to a file through CPicture. The placeholder is drawn here in code, so its
 * bytes can be registered as a resource. testallbmp runs the file export over every named block of
 * the working database.
 */
#include "services/ZBLKBMP.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "gfx/Dib.h"
#include "gfx/GraphicObjects.h"
#include "hostapp/session/DocumentManager.h"
#include "office/OutputFolder.h"
#include "os/Resources.h"
#include "services/CPicture.h"
#include "toolkit/CKQBlk.h"

#include <algorithm>
#include <optional>

namespace {

// The device-dependent bitmap made from the record's icon; null when it has none or the icon is
// refused (truncated, or a colour count that its data cannot hold).
gfx::BitmapHandle iconBitmap(const cad::BlockTableRecord& record) {
    if (!record.hasPreviewIcon())
        return nullptr;
    std::optional<gfx::Image> image = gfx::readPackedDib(record.previewIcon());
    return image ? gfx::makeHandle<gfx::Bitmap>(std::move(*image)) : nullptr;
}

void addWithItselfAsMask(ui::ImageList& list, const gfx::Image& image) {
    list.add(image, &image);
}

// The file name a block's name gives: separators would lead out of the folder.
std::string fileNameOf(std::string name) {
    // "A/B" becomes "A_B.bmp"; otherwise the separator would address a subfolder.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    return name + ".bmp";
}

} // namespace

std::vector<std::uint8_t> trelmo::BlkIconPlaceholder() {
    // A grey tile framed in dark grey with a red cross: a picture that is missing.
    constexpr int kSide = 32;
    const gfx::Rgb grey{192, 192, 192}, dark{64, 64, 64}, red{200, 0, 0};
    gfx::Image image{kSide, kSide, std::vector<gfx::Rgb>(kSide * kSide, grey)};
    // The outer ring of pixels is the dark frame. Within columns 7 to 24, both diagonals are drawn
    // two pixels thick: (10,10) and (11,10) are red, as are (10,21) and (10,22).
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            gfx::Rgb& pixel = image.pixels[static_cast<std::size_t>(y * kSide + x)];
            if (x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1)
                pixel = dark;
            else if (x > 6 && x < kSide - 7 &&
                     (x - y == 0 || x + y == kSide - 1 || x - y == 1 || x + y == kSide))
                pixel = red;
        }
    return *gfx::writePackedDib(image, 4);
}

bool ZBLKBMP::AddPicRec(cad::ObjectId recordId, ui::ImageList& list) {
    cad::ObjectPtr<cad::BlockTableRecord> record(recordId, cad::OpenMode::ForWrite);
    if (!record)
        return false;
    if (record->hasPreviewIcon()) {
        if (const gfx::BitmapHandle bitmap = iconBitmap(*record))
            addWithItselfAsMask(list, bitmap->image);
        return true;
    }
    // The placeholder is read back from the registered resources. When it is not found or cannot
    // be decoded, nothing is added and false is still returned.
    if (const auto* bytes = os::searchResource(os::kBitmapResource, trelmo::kBlkIconPlaceholderResource))
        if (const std::optional<gfx::Image> placeholder = gfx::readPackedDib(*bytes))
            addWithItselfAsMask(list, *placeholder);
    return false;
}

bool ZBLKBMP::OutfileRecord(cad::BlockTableRecord* record, const std::string& path) {
    if (!record)
        return true;
    const gfx::BitmapHandle bitmap = iconBitmap(*record);
    if (!bitmap)
        return true;
    CPicture picture;
    picture.SetPicture(bitmap);
    // A nonzero result from Save counts as written.
    return picture.Save(path) != 0;
}

bool ZBLKBMP::OutfileRec(cad::ObjectId recordId, const std::string& path) {
    cad::ObjectPtr<cad::BlockTableRecord> record(recordId, cad::OpenMode::ForWrite);
    // A record that does not open counts as success, as a missing icon does.
    return !record || OutfileRecord(record.get(), path);
}

bool ZBLKBMP::OutfileRef(cad::ObjectId reference, const std::string& path) {
    // The reference is first resolved to the id of its block record.
    return OutfileRec(CKQBlk::GetBlkRecId(reference), path);
}

void ZBLKBMP::testallbmp() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    // Each result is ignored, so a failed save does not stop the remaining blocks.
    for (const cad::ObjectId& id : CKQBlk::GetAllNamedBlk(db))
        OutfileRec(id, office::outputPath(fileNameOf(CKQBlk::GetBlkRecName(id))));
}
