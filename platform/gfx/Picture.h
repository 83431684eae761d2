#pragma once
// The platform's picture object: an image of a type (bitmap, metafile, icon, enhanced metafile)
// with its size in HIMETRIC units (0.01 mm). Pictures are loaded from the bytes of a bitmap file
// or a PNG image, or made from a graphic object's handle, and saved as a file: a loaded picture
// saves the bytes it was loaded from (a PNG stays a PNG), a bitmap made from a handle saves as a
// bitmap file. Pixel sizes convert to HIMETRIC at 96 pixels per logical inch, the screen's.

#include "gfx/GraphicObjects.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gfx {

inline constexpr long kHimetricPerInch = 2540;
inline constexpr int kScreenPixelsPerInch = 96;

// a * b / c rounded to the nearest whole number, halves away from zero.
long mulDiv(long a, long b, long c);

class Picture {
public:
    // Nothing when the bytes are neither a bitmap file nor a PNG image that can be read.
    static std::shared_ptr<Picture> load(std::span<const std::uint8_t> bytes);
    // A picture of the handle's object; the handle stays the caller's: the picture keeps a copy of
    // its own. Nothing for a null handle.
    static std::shared_ptr<Picture> fromBitmap(const BitmapHandle& bitmap);
    static std::shared_ptr<Picture> fromIcon(const IconHandle& icon);
    static std::shared_ptr<Picture> fromEnhMetafile(const EnhMetafileHandle& metafile);
    // A metafile carries no size of its own: its extents are given in HIMETRIC.
    static std::shared_ptr<Picture> fromMetafile(const MetafileHandle& metafile, long xExtent, long yExtent);

    PictureType type() const { return m_type; }
    const Image& image() const { return m_object->image; }
    long himetricWidth() const { return m_himetricWidth; }
    long himetricHeight() const { return m_himetricHeight; }

    // The picture's own handle of that kind, owned by the picture; null when it is of another type.
    template <class Object> std::shared_ptr<Object> handle() const {
        return m_type == Object::kType ? std::static_pointer_cast<Object>(m_object) : nullptr;
    }

    // False when the file cannot be written or the picture has no file form here (icons and
    // metafiles are kept in memory only).
    bool save(const std::string& path) const;

private:
    Picture(PictureType type, std::shared_ptr<GraphicImage> object);

    PictureType m_type;
    std::shared_ptr<GraphicImage> m_object;
    long m_himetricWidth = 0;
    long m_himetricHeight = 0;
    // The bytes a loaded picture came from.
    std::vector<std::uint8_t> m_source;
};

} // namespace gfx
