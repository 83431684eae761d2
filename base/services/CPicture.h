#pragma once
// CPicture: a small value class around one shared picture object. It loads picture files (bitmap
// files and PNG images), streams and "IMAGE" resources of the module whose resources are current,
// makes a picture from a bitmap, metafile or icon handle, draws it on a device context, turns it
// into a bitmap and saves it as a file (a bitmap picture as a bitmap file, a PNG as loaded).
// Copies share the picture: the last one to let go frees it. Sizes are in HIMETRIC (0.01 mm);
// every device context counts 96 pixels per logical inch, the screen's.

#include "gfx/Picture.h"
#include "ui/Rect.h"
#include "ui/dc/DeviceContext.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <string>

class CPicture {
public:
    CPicture() = default;
    CPicture(const CPicture& other) = default;
    CPicture& operator=(const CPicture& other) = default;
    ~CPicture() = default;

    // Lets go of the picture; the object is empty.
    void Free() { picture.reset(); }

    // The int results are 1 for success and 0 for failure.
    int Load(const std::string& path);
    // From the current position of an open file to its end.
    int Load(std::FILE* file);
    int Load(std::istream& stream);
    // The resource of that id and of the type "IMAGE" in the module whose resources are current.
    int Load(int resourceId);
    int Save(const std::string& path) const;

    // 1 bitmap, 2 metafile, 3 icon, 4 enhanced metafile; 0 without a picture.
    int Type() const;

    // The picture's own handle when its type matches (it stays the picture's), else a null handle
    // and 0.
    int GetPicture(gfx::BitmapHandle& bitmap) const;
    int GetPicture(gfx::MetafileHandle& metafile) const;
    int GetPicture(gfx::EnhMetafileHandle& metafile) const;
    int GetPicture(gfx::IconHandle& icon) const;
    // For a bitmap picture: empties the object and attaches the picture's handle to it.
    int GetPicture(gfx::BitmapObject& bitmap) const;

    // A new picture of the handle's object (the caller keeps the handle); 0 and the old picture
    // kept for a null handle.
    int SetPicture(const gfx::BitmapHandle& bitmap);
    int SetPicture(const gfx::MetafileHandle& metafile, long xExtent, long yExtent);
    int SetPicture(const gfx::EnhMetafileHandle& metafile);
    int SetPicture(const gfx::IconHandle& icon);
    int SetPicture(const gfx::BitmapObject& bitmap) { return SetPicture(bitmap.handle()); }
    int SetBitmap(const gfx::BitmapObject& bitmap) { return SetPicture(bitmap.handle()); }
    int SetBitmap(const gfx::BitmapHandle& bitmap) { return SetPicture(bitmap); }

    // Both 0 without a picture.
    void GetHIMETRICSize(long& width, long& height);
    // The size in device units of the context (or the screen's when none is given); (0, 0)
    // without a picture.
    ui::Size GetImageSize(ui::DeviceContext* dc = nullptr) const;
    // The size in screen pixels; -1 without a picture.
    long Width() const;
    long Height() const;

    // Draws the whole picture stretched into the rectangle; an all-zero rectangle is the picture's
    // own size at (0, 0). 0 without a context or a picture.
    int Render(ui::DeviceContext* dc, ui::Rect rect, const ui::Rect* metafileBounds = nullptr);
    int Show(ui::DeviceContext* dc, const ui::Rect& rect);
    // The picture at the point, its size times the magnifications plus the extra width and height.
    int Show(ui::DeviceContext* dc, ui::Point topLeft, ui::Point extra, long magnifyX, long magnifyY);

    // A new bitmap of the picture at its full size, owned by the caller; 0 without a picture.
    int GetBitmap(gfx::BitmapHandle& bitmap) const;
    int GetBitmap(gfx::BitmapObject& bitmap) const;

protected:
    std::shared_ptr<gfx::Picture> picture;
    // The result of the last size query (0 for success).
    long result = 0;

private:
    int Replace(std::shared_ptr<gfx::Picture> made);
    template <class Handle> int HandleOf(Handle& handle) const;
};
