/*
 * Holds equally sized images cut from wider bitmaps, each with an optional mask. create sets the
 * cell size and empties the list. add cuts a bitmap into cells from left to right and appends
 * them. A colour key is first turned into a mask of white (transparent) and black (opaque) pixels,
 * then passed to the masked add.
 */
#include "ui/controls/ImageList.h"

namespace ui {

namespace {

constexpr gfx::Rgb kTransparent{255, 255, 255};
constexpr gfx::Rgb kOpaque{0, 0, 0};

} // namespace

bool ImageList::create(int width, int height) {
    // An invalid size is refused, keeping the old size and images.
    if (width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    // A new cell size drops every image, since none would match it.
    m_images.clear();
    return true;
}

gfx::Image ImageList::slice(const gfx::Image& bitmap, int column) const {
    gfx::Image image{m_width, m_height, {}};
    image.pixels.reserve(static_cast<std::size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            image.pixels.push_back(bitmap.at(column * m_width + x, y));
    return image;
}

int ImageList::add(const gfx::Image& bitmap, const gfx::Image* mask) {
    // The bitmap must be exactly one cell high and a whole number of cells wide; example: 48 by 16
    // with 16 by 16 cells gives three images. A zero cell width means create has not succeeded.
    const bool fits = m_width > 0 && bitmap.height == m_height && bitmap.width > 0 &&
                      bitmap.width % m_width == 0 &&
                      bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height;
    const bool maskFits = mask == nullptr || (mask->width == bitmap.width && mask->height == bitmap.height &&
                                              mask->pixels.size() == bitmap.pixels.size());
    if (!fits || !maskFits)
        return -1;
    // Returns the index of the first image appended; -1 adds nothing.
    const int first = count();
    for (int column = 0; column < bitmap.width / m_width; ++column)
        m_images.push_back({slice(bitmap, column), mask ? slice(*mask, column) : gfx::Image{}});
    return first;
}

int ImageList::add(const gfx::Image& bitmap, gfx::Rgb maskColor) {
    gfx::Image mask{bitmap.width, bitmap.height, {}};
    mask.pixels.reserve(bitmap.pixels.size());
    for (const gfx::Rgb& pixel : bitmap.pixels)
        mask.pixels.push_back(pixel == maskColor ? kTransparent : kOpaque);
    return add(bitmap, &mask);
}

bool ImageList::remove(int index) {
    if (index < 0 || index >= count())
        return false;
    // Later images move down one index.
    m_images.erase(m_images.begin() + index);
    return true;
}

const gfx::Image* ImageList::image(int index) const {
    return index >= 0 && index < count() ? &m_images[static_cast<std::size_t>(index)].image : nullptr;
}

const gfx::Image* ImageList::mask(int index) const {
    // Null both for an index out of range and for an image added without a mask.
    if (index < 0 || index >= count() || m_images[static_cast<std::size_t>(index)].mask.pixels.empty())
        return nullptr;
    return &m_images[static_cast<std::size_t>(index)].mask;
}

} // namespace ui
