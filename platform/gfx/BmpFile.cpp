/*
 * Reads and writes bitmap files by unwrapping or wrapping the 14-byte file header around a packed
 * DIB; all pixel work is left to the DIB functions. Reading checks the signature, lets dibLayout
 * vet the DIB and compares the header's bits offset with the layout before passing the DIB to
 * readPackedDib. Writing encodes the image at its fitting depth and prepends a header computed
 * from the same layout.
 */
#include "gfx/BmpFile.h"

#include "gfx/Dib.h"
#include "gfx/LittleEndian.h"

namespace gfx {

bool looksLikeBmp(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::span<const std::uint8_t> packedDibOfBmp(std::span<const std::uint8_t> bytes) {
    if (!looksLikeBmp(bytes) || bytes.size() < kBmpFileHeaderSize)
        return {};
    const auto dib = bytes.subspan(kBmpFileHeaderSize);
    const std::optional<DibLayout> layout = dibLayout(dib);
    if (!layout)
        return {};
    // For example, a 4-bit DIB with a 40-byte header and 16 colours has its bits at 14 + 40 + 64 =
    // 118.
    const std::size_t bitsOffset = kBmpFileHeaderSize + layout->headerSize + layout->colorCount * 4;
    if (le::u32(bytes, 10) != bitsOffset)
        return {};
    // Bytes past the DIB's totalSize are dropped. The header's file-size field is not checked.
    return dib.first(layout->totalSize);
}

std::optional<Image> readBmp(std::span<const std::uint8_t> bytes) {
    const auto dib = packedDibOfBmp(bytes);
    if (dib.empty())
        return std::nullopt;
    return readPackedDib(dib);
}

std::optional<std::vector<std::uint8_t>> bmpOfPackedDib(std::span<const std::uint8_t> dib) {
    const std::optional<DibLayout> layout = dibLayout(dib);
    if (!layout)
        return std::nullopt;
    std::vector<std::uint8_t> file{'B', 'M'};
    // The file-size field.
    le::put32(file, static_cast<std::uint32_t>(kBmpFileHeaderSize + layout->totalSize));
    le::put32(file, 0); // two reserved words
    // The offset of the bits, computed as in packedDibOfBmp so that a written file reads back.
    le::put32(file,
              static_cast<std::uint32_t>(kBmpFileHeaderSize + layout->headerSize + layout->colorCount * 4));
    // Only the layout's totalSize bytes are copied; anything after them is left out.
    file.insert(file.end(), dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(layout->totalSize));
    return file;
}

std::optional<std::vector<std::uint8_t>> writeBmp(const Image& image) {
    // fittingBitsPerPixel returns 4, 8 or 24, all depths writePackedDib accepts. Failure therefore
    // comes from an image without pixels or with a pixel count that disagrees with its size.
    const std::optional<std::vector<std::uint8_t>> dib = writePackedDib(image, fittingBitsPerPixel(image));
    if (!dib)
        return std::nullopt;
    return bmpOfPackedDib(*dib);
}

} // namespace gfx
