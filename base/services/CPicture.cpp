/*
 * Wraps one shared gfx::Picture behind calls that return 1 for success and 0 for failure. Every
 * loader reads raw bytes, empties the held picture and hands the decoded result to Replace. The
 * SetPicture overloads build a picture from a handle and go through Replace without emptying
 * first. Sizes flow from the picture's HIMETRIC extents through toPixels into screen pixels, which
 * Render and Show use to place the image, and GetHIMETRICSize and Render also write the result
 * field.
 */
#include "services/CPicture.h"

#include "os/Files.h"
#include "os/Resources.h"

#include <iterator>
#include <vector>

namespace {

// Resource type searched by the resource-id overload of Load.
constexpr const char* kImageResource = "IMAGE";
// The result of a size query on an empty object.
constexpr long kNoPicture = -1;

// Views the string's bytes as unsigned bytes for the decoder; a null result means the bytes did
// not decode.
std::shared_ptr<gfx::Picture> pictureOf(const std::string& bytes) {
    return gfx::Picture::load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Multiplies by pixels per inch, then divides by HIMETRIC per inch; at 96 pixels and 2540 HIMETRIC
// per inch, 5080 gives 192.
long toPixels(long himetric) {
    return gfx::mulDiv(himetric, gfx::kScreenPixelsPerInch, gfx::kHimetricPerInch);
}

} // namespace

// A null picture leaves the held one alone and gives 0. The loaders reset first, so a failed
// decode leaves them with no picture, while SetPicture keeps the old one.
int CPicture::Replace(std::shared_ptr<gfx::Picture> made) {
    if (!made)
        return 0;
    picture = std::move(made);
    return 1;
}

int CPicture::Load(const std::string& path) {
    std::string bytes;
    // An unreadable file returns before the reset, so the old picture stays.
    if (!os::readFile(path, bytes))
        return 0;
    picture.reset();
    return Replace(pictureOf(bytes));
}

int CPicture::Load(std::FILE* file) {
    if (!file)
        return 0;
    std::string bytes;
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0, at end of file or on an error, so a read error
    // decodes whatever arrived before it.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    picture.reset();
    return Replace(pictureOf(bytes));
}

int CPicture::Load(std::istream& stream) {
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    picture.reset();
    return Replace(pictureOf(bytes));
}

int CPicture::Load(int resourceId) {
    const std::vector<std::uint8_t>* bytes = os::findResource(kImageResource, resourceId);
    // A missing resource returns before the reset and keeps the old picture.
    if (!bytes)
        return 0;
    picture.reset();
    return Replace(gfx::Picture::load(*bytes));
}

int CPicture::Save(const std::string& path) const {
    return picture && picture->save(path) ? 1 : 0;
}

int CPicture::Type() const {
    return picture ? static_cast<int>(picture->type()) : 0;
}

template <class Handle> int CPicture::HandleOf(Handle& handle) const {
    // Asks the picture for a handle of the handle type's element type; an empty object or a
    // picture of another type gives a null handle and 0.
    handle = picture ? picture->handle<typename Handle::element_type>() : nullptr;
    return handle ? 1 : 0;
}

int CPicture::GetPicture(gfx::BitmapHandle& bitmap) const {
    return HandleOf(bitmap);
}

int CPicture::GetPicture(gfx::MetafileHandle& metafile) const {
    return HandleOf(metafile);
}

int CPicture::GetPicture(gfx::EnhMetafileHandle& metafile) const {
    return HandleOf(metafile);
}

int CPicture::GetPicture(gfx::IconHandle& icon) const {
    return HandleOf(icon);
}

int CPicture::GetPicture(gfx::BitmapObject& bitmap) const {
    gfx::BitmapHandle handle;
    if (!HandleOf(handle))
        return 0;
    // The object is emptied before attaching and stays empty if the attach fails.
    bitmap.deleteObject();
    return bitmap.attach(handle) ? 1 : 0;
}

int CPicture::SetPicture(const gfx::BitmapHandle& bitmap) {
    return Replace(gfx::Picture::fromBitmap(bitmap));
}

int CPicture::SetPicture(const gfx::MetafileHandle& metafile, long xExtent, long yExtent) {
    return Replace(gfx::Picture::fromMetafile(metafile, xExtent, yExtent));
}

int CPicture::SetPicture(const gfx::EnhMetafileHandle& metafile) {
    return Replace(gfx::Picture::fromEnhMetafile(metafile));
}

int CPicture::SetPicture(const gfx::IconHandle& icon) {
    return Replace(gfx::Picture::fromIcon(icon));
}

void CPicture::GetHIMETRICSize(long& width, long& height) {
    width = 0;
    height = 0;
    // kNoPicture records a query on an empty object; zero records success.
    result = picture ? 0 : kNoPicture;
    if (!picture)
        return;
    width = picture->himetricWidth();
    height = picture->himetricHeight();
}

ui::Size CPicture::GetImageSize(ui::DeviceContext*) const {
    if (!picture)
        return {0, 0};
    return {static_cast<int>(toPixels(picture->himetricWidth())),
            static_cast<int>(toPixels(picture->himetricHeight()))};
}

long CPicture::Width() const {
    return picture ? GetImageSize().width : -1;
}

long CPicture::Height() const {
    return picture ? GetImageSize().height : -1;
}

int CPicture::Render(ui::DeviceContext* dc, ui::Rect rect, const ui::Rect*) {
    if (!dc || !picture)
        return 0;
    // An all-zero rectangle becomes the picture's own size at the origin, derived from its
    // HIMETRIC extents.
    if (rect == ui::Rect{}) {
        long width = 0;
        long height = 0;
        GetHIMETRICSize(width, height);
        rect = {0, 0, static_cast<int>(toPixels(width)), static_cast<int>(toPixels(height))};
    }
    result = 0;
    dc->drawImage(rect, picture->image());
    return 1;
}

int CPicture::Show(ui::DeviceContext* dc, const ui::Rect& rect) {
    return Render(dc, rect, &rect);
}

int CPicture::Show(ui::DeviceContext* dc, ui::Point topLeft, ui::Point extra, long magnifyX, long magnifyY) {
    if (!dc || !picture)
        return 0;
    // Example: width 100 pixels, magnifyX 2, extra.x 5 and topLeft.x 10 give a right edge of 10 +
    // 200 + 5 = 215.
    const ui::Size size = GetImageSize(dc);
    const ui::Rect rect{topLeft.x, topLeft.y, static_cast<int>(topLeft.x + size.width * magnifyX + extra.x),
                        static_cast<int>(topLeft.y + size.height * magnifyY + extra.y)};
    dc->drawImage(rect, picture->image());
    return 1;
}

int CPicture::GetBitmap(gfx::BitmapHandle& bitmap) const {
    if (!picture)
        return 0;
    // Makes a new bitmap from the picture's image whatever the picture's type, unlike GetPicture,
    // which hands out only a bitmap picture's own handle.
    bitmap = gfx::makeHandle<gfx::Bitmap>(picture->image());
    return 1;
}

int CPicture::GetBitmap(gfx::BitmapObject& bitmap) const {
    gfx::BitmapHandle made;
    if (!GetBitmap(made))
        return 0;
    bitmap.deleteObject();
    return bitmap.attach(std::move(made)) ? 1 : 0;
}
