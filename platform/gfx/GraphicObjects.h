#pragma once
// Graphic objects the host hands around by handle: device-dependent bitmaps, icons, metafiles and
// enhanced metafiles, each an image here. A handle is a shared reference, so a handle that two
// holders let go of (the picture that made it and the bitmap object it was attached to) is freed
// once, when the last one does.

#include "gfx/Image.h"

#include <memory>

namespace gfx {

// The host's picture types, by their numbers.
enum class PictureType : int { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, EnhMetafile = 4 };

struct GraphicImage {
    Image image;
};

template <PictureType Kind> struct GraphicObject : GraphicImage {
    static constexpr PictureType kType = Kind;
};

using Bitmap = GraphicObject<PictureType::Bitmap>;
using Icon = GraphicObject<PictureType::Icon>;
using Metafile = GraphicObject<PictureType::Metafile>;
using EnhMetafile = GraphicObject<PictureType::EnhMetafile>;

using BitmapHandle = std::shared_ptr<Bitmap>;
using IconHandle = std::shared_ptr<Icon>;
using MetafileHandle = std::shared_ptr<Metafile>;
using EnhMetafileHandle = std::shared_ptr<EnhMetafile>;

template <class Object> std::shared_ptr<Object> makeHandle(Image image) {
    auto object = std::make_shared<Object>();
    object->image = std::move(image);
    return object;
}

// A bitmap object of the class library: holds one bitmap handle or none.
class BitmapObject {
public:
    const BitmapHandle& handle() const { return m_handle; }
    // Takes the handle; false when the object holds one already.
    bool attach(BitmapHandle handle);
    BitmapHandle detach() { return std::move(m_handle); }
    void deleteObject() { m_handle.reset(); }

private:
    BitmapHandle m_handle;
};

inline bool BitmapObject::attach(BitmapHandle handle) {
    if (m_handle)
        return false;
    m_handle = std::move(handle);
    return true;
}

} // namespace gfx
