#pragma once
// An image list: images of one size, each with an optional mask (white where the image is
// transparent, black where it draws), added from bitmaps that hold one or more images side by side.

#include "gfx/Image.h"

#include <vector>

namespace ui {

class ImageList {
public:
    ImageList() = default;
    // An empty list of images `width` by `height`; false for a size without area.
    bool create(int width, int height);

    int imageWidth() const { return m_width; }
    int imageHeight() const { return m_height; }

    // Adds the images of a bitmap (its width a multiple of the image width, its height the image
    // height), with the mask of the same size or none; the index of the first one, or -1.
    int add(const gfx::Image& bitmap, const gfx::Image* mask = nullptr);
    // Adds the images with every pixel of the mask colour transparent.
    int add(const gfx::Image& bitmap, gfx::Rgb maskColor);
    bool remove(int index);
    void removeAll() { m_images.clear(); }
    int count() const { return static_cast<int>(m_images.size()); }

    // The image and its mask; null for an index it does not have, the mask also when it has none.
    const gfx::Image* image(int index) const;
    const gfx::Image* mask(int index) const;

private:
    struct Entry {
        gfx::Image image;
        gfx::Image mask; // empty: no mask
    };
    gfx::Image slice(const gfx::Image& bitmap, int column) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Entry> m_images;
};

} // namespace ui
