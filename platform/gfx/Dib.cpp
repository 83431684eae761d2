/*
 * Parses and writes packed device-independent bitmaps. dibLayout reads the header and checks each
 * part's size against the bytes given; readPackedDib relies on it for all its indexing.
 * writePackedDib writes a header, a colour table of the image's distinct colours in first-seen
 * order and bottom-up rows. It shares the Palette helper with fittingBitsPerPixel, so a depth
 * chosen by the latter passes the former's colour-count check.
 */
#include "gfx/Dib.h"

#include "gfx/LittleEndian.h"

#include <map>

namespace gfx {

namespace {

constexpr std::uint32_t kUncompressed = 0;
// Larger than any preview or picture the system keeps; keeps the size arithmetic far from overflow.
constexpr std::int64_t kMaxSide = 1 << 15;

std::size_t defaultColorCount(int bitsPerPixel) {
    // 1, 4 and 8 bits give 2, 16 and 256 colours; deeper pixels carry no table.
    return bitsPerPixel <= 8 ? std::size_t{1} << bitsPerPixel : 0;
}

// The palette index of pixel x in a row of 1, 4 or 8 bits per pixel, the highest bits first.
unsigned indexAt(std::span<const std::uint8_t> row, int x, int bitsPerPixel) {
    // For 4 bits and x = 3: two pixels per byte, byte 1, shift 8 - 4·2 = 0, so the low nibble. x =
    // 2 shifts by 4 for the high nibble; 1 bit at x = 0 shifts by 7.
    const int perByte = 8 / bitsPerPixel;
    const std::uint8_t byte = row[static_cast<std::size_t>(x / perByte)];
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    return (byte >> shift) & ((1u << bitsPerPixel) - 1);
}

} // namespace

std::optional<DibLayout> dibLayout(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDibHeaderSize)
        return std::nullopt;
    DibLayout layout;
    // Header offsets: size at 0, width 4, height 8, bit count 14, compression 16, used colours 32.
    layout.headerSize = le::u32(bytes, 0);
    const std::int64_t width = le::i32(bytes, 4);
    const std::int64_t height = le::i32(bytes, 8);
    layout.bitsPerPixel = le::u16(bytes, 14);
    const std::uint32_t compression = le::u32(bytes, 16);
    const std::uint32_t usedColors = le::u32(bytes, 32);
    const int depth = layout.bitsPerPixel;
    // Width and height are widened to 64 bits so the range checks and the size arithmetic below
    // cannot overflow. A negative height means top-down rows.
    if (layout.headerSize < kDibHeaderSize || layout.headerSize > bytes.size() ||
        compression != kUncompressed ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) || width <= 0 ||
        width > kMaxSide || height == 0 || height > kMaxSide || height < -kMaxSide)
        return std::nullopt;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.colorCount = usedColors != 0 ? usedColors : defaultColorCount(depth);
    // Rows are padded to 32 bits: 3 pixels at 24 bits are 72 bits, which round up to 3 words, or
    // 12 bytes.
    layout.rowStride = static_cast<std::size_t>((width * depth + 31) / 32 * 4);
    // Each part is checked against what is left, so a count of colours that claims more than the
    // data holds is refused instead of read past the end.
    const std::size_t left = bytes.size() - layout.headerSize;
    if (layout.colorCount > left / 4)
        return std::nullopt;
    const std::size_t bits = layout.rowStride * static_cast<std::size_t>(height < 0 ? -height : height);
    // Cannot wrap either, because the colour table already fits in left.
    if (bits > left - layout.colorCount * 4)
        return std::nullopt;
    layout.totalSize = layout.headerSize + layout.colorCount * 4 + bits;
    return layout;
}

std::optional<Image> readPackedDib(std::span<const std::uint8_t> bytes) {
    const std::optional<DibLayout> layout = dibLayout(bytes);
    if (!layout)
        return std::nullopt;
    std::vector<Rgb> colors;
    for (std::size_t i = 0; i < layout->colorCount; ++i) {
        const std::size_t at = layout->headerSize + i * 4;
        // The table stores blue, green, red and a zero byte.
        colors.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    const std::size_t bitsAt = layout->headerSize + layout->colorCount * 4;
    const bool bottomUp = layout->height > 0;
    Image image;
    image.width = layout->width;
    image.height = bottomUp ? layout->height : -layout->height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const int depth = layout->bitsPerPixel;
    for (int y = 0; y < image.height; ++y) {
        // In bottom-up data, image row 0 is the last stored row.
        const int stored = bottomUp ? image.height - 1 - y : y;
        const auto row =
            bytes.subspan(bitsAt + static_cast<std::size_t>(stored) * layout->rowStride, layout->rowStride);
        for (int x = 0; x < image.width; ++x) {
            Rgb& pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            if (depth <= 8) {
                const unsigned index = indexAt(row, x, depth);
                pixel = index < colors.size() ? colors[index] : Rgb{};
            } else {
                // 24 bits take 3 bytes per pixel; 32 bits take 4, and the fourth byte is ignored.
                const std::size_t at = static_cast<std::size_t>(x) * (depth / 8);
                pixel = {row[at + 2], row[at + 1], row[at]};
            }
        }
    }
    return image;
}

namespace {

std::uint32_t colorKey(const Rgb& color) {
    return static_cast<std::uint32_t>(color.red) << 16 | color.green << 8 | color.blue;
}

// The image's distinct colours in the order they first appear, and each one's index.
struct Palette {
    std::vector<Rgb> colors;
    std::map<std::uint32_t, std::uint8_t> index;

    // emplace inserts only colours not yet seen, so each colour's index is its position in colors.
    explicit Palette(const Image& image) {
        for (const Rgb& pixel : image.pixels)
            if (index.emplace(colorKey(pixel), static_cast<std::uint8_t>(colors.size())).second)
                colors.push_back(pixel);
    }
    // Built from the same image, the palette holds every pixel's colour.
    std::uint8_t indexOf(const Rgb& pixel) const { return index.at(colorKey(pixel)); }
};

} // namespace

int fittingBitsPerPixel(const Image& image) {
    const std::size_t count = Palette(image).colors.size();
    return count <= 16 ? 4 : count <= 256 ? 8 : 24;
}

std::optional<std::vector<std::uint8_t>> writePackedDib(const Image& image, int bitsPerPixel) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height ||
        (bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24))
        return std::nullopt;
    // At 24 bits there is no colour table: the palette of an empty image has no colours.
    const Palette palette = bitsPerPixel <= 8 ? Palette(image) : Palette(Image{});
    const std::vector<Rgb>& colors = palette.colors;
    // For example, 17 colours at 4 bits are refused.
    if (colors.size() > defaultColorCount(bitsPerPixel))
        return std::nullopt;
    const std::size_t stride = static_cast<std::size_t>((image.width * bitsPerPixel + 31) / 32 * 4);
    std::vector<std::uint8_t> out;
    le::put32(out, kDibHeaderSize);
    le::put32(out, static_cast<std::uint32_t>(image.width));
    le::put32(out, static_cast<std::uint32_t>(image.height));
    le::put16(out, 1); // planes
    le::put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    le::put32(out, kUncompressed);
    // The size of the bits: padded stride times rows.
    le::put32(out, static_cast<std::uint32_t>(stride * image.height));
    le::put32(out, 3780); // 96 pixels per inch, in pixels per metre
    le::put32(out, 3780);
    // The exact number of colours, so a reader takes this table rather than the full 16 or 256.
    le::put32(out, static_cast<std::uint32_t>(colors.size()));
    le::put32(out, 0); // every colour is important
    for (const Rgb& color : colors)
        out.insert(out.end(), {color.blue, color.green, color.red, 0});
    // Rows are written bottom-up, matching the positive height in the header.
    for (int y = image.height - 1; y >= 0; --y) {
        // The zero-filled row leaves the padding at 0 and gives the 4-bit |= a clean start.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const Rgb& pixel = image.at(x, y);
            if (bitsPerPixel == 24) {
                const std::size_t at = static_cast<std::size_t>(x) * 3;
                row[at] = pixel.blue;
                row[at + 1] = pixel.green;
                row[at + 2] = pixel.red;
            } else if (bitsPerPixel == 8) {
                row[static_cast<std::size_t>(x)] = palette.indexOf(pixel);
            } else {
                // An even x fills the high nibble and an odd x the low one, the order indexAt
                // reads.
                row[static_cast<std::size_t>(x / 2)] |=
                    static_cast<std::uint8_t>(palette.indexOf(pixel) << (x % 2 ? 0 : 4));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace gfx
