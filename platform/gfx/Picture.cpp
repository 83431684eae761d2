/*
 * Builds pictures from file bytes or from graphic object handles, giving each its own image object
 * and a HIMETRIC size, and writes them back out. Loading uses the PNG reader when the signature
 * matches and the bitmap reader otherwise, and keeps the bytes so that a save writes them
 * unchanged; a picture made from a handle saves only if it is a bitmap, encoded as a bitmap file.
 */
#include "gfx/Picture.h"

#include "gfx/BmpFile.h"
#include "gfx/PngFile.h"
#include "os/Files.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace gfx {

long mulDiv(long a, long b, long c) {
    if (c == 0)
        return -1;
    // The product is widened to long long before multiplying so that it does not overflow where
    // long is 32 bits; rounding works on magnitudes and puts the sign back, so 7 * 1 / 2 gives 4
    // and -7 * 1 / 2 gives -4.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<long>(negative ? -magnitude : magnitude);
}

Picture::Picture(PictureType type, std::shared_ptr<GraphicImage> object)
    : m_type(type), m_object(std::move(object)),
      m_himetricWidth(mulDiv(m_object->image.width, kHimetricPerInch, kScreenPixelsPerInch)),
      m_himetricHeight(mulDiv(m_object->image.height, kHimetricPerInch, kScreenPixelsPerInch)) {}

std::shared_ptr<Picture> Picture::load(std::span<const std::uint8_t> bytes) {
    std::optional<Image> image = looksLikePng(bytes) ? readPng(bytes) : readBmp(bytes);
    if (!image)
        return nullptr;
    std::shared_ptr<Picture> picture(new Picture(PictureType::Bitmap, makeHandle<Bitmap>(std::move(*image))));
    picture->m_source.assign(bytes.begin(), bytes.end());
    return picture;
}

namespace {

// Copies the image into a new handle, so the picture never shares the caller's object.
template <class Object> std::shared_ptr<GraphicImage> copyOf(const std::shared_ptr<Object>& handle) {
    return makeHandle<Object>(handle->image);
}

} // namespace

std::shared_ptr<Picture> Picture::fromBitmap(const BitmapHandle& bitmap) {
    return bitmap ? std::shared_ptr<Picture>(new Picture(PictureType::Bitmap, copyOf(bitmap))) : nullptr;
}

std::shared_ptr<Picture> Picture::fromIcon(const IconHandle& icon) {
    return icon ? std::shared_ptr<Picture>(new Picture(PictureType::Icon, copyOf(icon))) : nullptr;
}

std::shared_ptr<Picture> Picture::fromEnhMetafile(const EnhMetafileHandle& metafile) {
    return metafile ? std::shared_ptr<Picture>(new Picture(PictureType::EnhMetafile, copyOf(metafile)))
                    : nullptr;
}

std::shared_ptr<Picture> Picture::fromMetafile(const MetafileHandle& metafile, long xExtent, long yExtent) {
    if (!metafile)
        return nullptr;
    std::shared_ptr<Picture> picture(new Picture(PictureType::Metafile, copyOf(metafile)));
    picture->m_himetricWidth = xExtent;
    picture->m_himetricHeight = yExtent;
    return picture;
}

bool Picture::save(const std::string& path) const {
    const auto write = [&path](std::span<const std::uint8_t> bytes) {
        return os::replaceFile(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    if (!m_source.empty())
        return write(m_source);
    if (m_type != PictureType::Bitmap)
        return false;
    const std::optional<std::vector<std::uint8_t>> bmp = writeBmp(image());
    return bmp && write(*bmp);
}

} // namespace gfx
