// Device-independent bitmaps and bitmap files: what each depth reads back, which data is refused
// (truncated, a colour count the data cannot hold), monochrome bitmaps from their bits and parts of
// images, and PNG images and scaling through cairo.

#include "gfx/BmpFile.h"
#include "gfx/Dib.h"
#include "gfx/LittleEndian.h"
#include "gfx/MonochromeBitmap.h"
#include "gfx/PngFile.h"

#include <gtest/gtest.h>

namespace {

using namespace gfx;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// A small image of n colours: pixel (x, y) takes colour (x + 2 y) mod n, each colour different.
Image pattern(int width, int height, int colors) {
    // Pixels are appended row by row from the top, so pixels[y * width + x] is (x, y).
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red is c mod 256 and blue c / 256, so colours up to 65535 stay distinct; c = 300
            // gives (44, 211, 1).
            const int c = (x + 2 * y) % colors;
            image.pixels.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c % 256),
                                    static_cast<std::uint8_t>(c / 256)});
        }
    return image;
}

// A packed DIB header as the host writes it.
std::vector<std::uint8_t> header(int width, int height, int bitsPerPixel, std::uint32_t usedColors) {
    // Forty little-endian bytes: header size, width, height, one plane, bits per pixel, then zeros
    // for compression, image size and both resolutions, the used-colour count, and zero important
    // colours. Compression sits at offset 16, the colour count at 32.
    std::vector<std::uint8_t> out;
    le::put32(out, 40);
    le::put32(out, static_cast<std::uint32_t>(width));
    le::put32(out, static_cast<std::uint32_t>(height));
    le::put16(out, 1);
    le::put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    for (int i = 0; i < 4; ++i)
        le::put32(out, 0);
    le::put32(out, usedColors);
    le::put32(out, 0);
    return out;
}

TEST(DibTest, EachWrittenDepthReadsBackTheSameImage) {
    struct Case {
        int bitsPerPixel;
        int colors;
        int width; // odd widths exercise the row padding
    };
    // 16, 200 and 300 colours fill or need each depth, and widths 5, 130 and 170 pack to 3, 130
    // and 510 bytes a row, padded to 4, 132 and 512.
    for (const Case& c : {Case{4, 16, 5}, Case{8, 200, 130}, Case{24, 300, 170}}) {
        SCOPED_TRACE(c.bitsPerPixel);
        const Image image = pattern(c.width, 31, c.colors);
        const auto dib = writePackedDib(image, c.bitsPerPixel);
        ASSERT_TRUE(dib);
        const auto layout = dibLayout(*dib);
        ASSERT_TRUE(layout);
        // The layout must account for every byte: header, colour table and padded rows.
        EXPECT_EQ(layout->totalSize, dib->size());
        EXPECT_EQ(layout->rowStride % 4, 0u);
        const auto back = readPackedDib(*dib);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, image.width);
        EXPECT_EQ(back->height, image.height);
        EXPECT_EQ(back->pixels, image.pixels);
    }
}

TEST(DibTest, WritingRefusesMoreColoursThanTheDepthIndexes) {
    // 17 colours overflow a 4-bit table, an empty image has nothing to write, and a 16-bit depth
    // is refused even for two colours.
    EXPECT_FALSE(writePackedDib(pattern(20, 20, 17), 4));
    EXPECT_FALSE(writePackedDib(Image{}, 24));
    EXPECT_FALSE(writePackedDib(pattern(2, 2, 2), 16));
    // The smallest of 4, 8 and 24 bits that indexes every colour: 16 colours give 4, 17 give 8,
    // 257 give 24.
    EXPECT_EQ(fittingBitsPerPixel(pattern(4, 4, 16)), 4);
    EXPECT_EQ(fittingBitsPerPixel(pattern(20, 20, 17)), 8);
    EXPECT_EQ(fittingBitsPerPixel(pattern(200, 200, 257)), 24);
}

TEST(DibTest, OneBitRowsAreBottomUpAndTheHighestBitFirst) {
    // 3 x 2, default colour count 2: black and white; bottom row stored first.
    std::vector<std::uint8_t> dib = header(3, 2, 1, 0);
    // Table entries are blue, green, red and a spare byte: entry 0 black, entry 1 white.
    dib.insert(dib.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    // A 3-pixel row fits in one byte padded to four; bit 7 is the leftmost pixel, so 0b101 reads
    // white, black, white.
    dib.insert(dib.end(), {0b10100000, 0, 0, 0}); // bottom row: white, black, white
    dib.insert(dib.end(), {0b01000000, 0, 0, 0}); // top row: black, white, black
    const auto image = readPackedDib(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<Rgb>{{}, kWhite, {}, kWhite, {}, kWhite}));
}

TEST(DibTest, ThirtyTwoBitRowsMayRunTopDown) {
    // A negative height stores the top row first; each pixel is blue, green, red and a spare byte.
    std::vector<std::uint8_t> dib = header(1, -2, 32, 0);
    // The top pixel's bytes 0, 0, 255 are blue, green and red, so it is red; the bottom one is
    // blue.
    dib.insert(dib.end(), {0, 0, 255, 0, 255, 0, 0, 0});
    const auto image = readPackedDib(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<Rgb>{kRed, kBlue}));
}

TEST(DibTest, AnIndexPastTheColourTableShowsBlack) {
    // A used-colour count of 1 shrinks the table to one entry, so index 9 falls outside it; the
    // 2-byte row is padded to 4.
    std::vector<std::uint8_t> dib = header(2, 1, 8, 1);
    dib.insert(dib.end(), {0, 0, 255, 0}); // one colour: red
    dib.insert(dib.end(), {0, 9, 0, 0});   // red, then index 9
    const auto image = readPackedDib(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<Rgb>{kRed, Rgb{}}));
}

TEST(DibTest, TruncatedDataOrAColourCountBeyondTheDataIsRefused) {
    const std::vector<std::uint8_t> whole = *writePackedDib(pattern(6, 4, 16), 4);
    // Every prefix, from no bytes to one byte short of the whole, must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(readPackedDib(std::span(whole).first(length))) << length;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> hugeCount = whole;
    // The count at offset 32 set to all ones asks for a table far larger than the data that
    // follows.
    hugeCount[32] = hugeCount[33] = hugeCount[34] = hugeCount[35] = 0xFF; // 4294967295 colours
    std::vector<std::uint8_t> oneTooMany = whole;
    // One more table entry than was written leaves the pixel rows four bytes short.
    oneTooMany[32] = static_cast<std::uint8_t>(oneTooMany[32] + 1);
    std::vector<std::uint8_t> compressed = whole;
    // The remaining cases: compression at offset 16 set to a run-length code, width at offset 4
    // set to 0, depth at 14 set to 2, and the header size's top byte at 3 raised to give a header
    // far past the data.
    compressed[16] = 2;
    std::vector<std::uint8_t> noWidth = whole;
    noWidth[4] = noWidth[5] = noWidth[6] = noWidth[7] = 0;
    std::vector<std::uint8_t> depth2 = whole;
    depth2[14] = 2;
    std::vector<std::uint8_t> hugeHeader = whole;
    hugeHeader[3] = 0x7F;
    for (const Case& c : {Case{"colour count", hugeCount}, Case{"one colour too many", oneTooMany},
                          Case{"compressed", compressed}, Case{"no width", noWidth}, Case{"2 bits", depth2},
                          Case{"header size", hugeHeader}})
        EXPECT_FALSE(dibLayout(c.bytes)) << c.what;
}

// The pixels of an image as rows of '#' (black) and '.' (white).
std::vector<std::string> rowsOf(const Image& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x)
            row += image.at(x, y) == kWhite ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(MonochromeBitmapTest, RowsArePaddedToWordsAndASetBitIsWhite) {
    // 10 pixels wide: each row takes two bytes; the second byte's low six bits are padding.
    const std::uint8_t bits[] = {0x0F, 0xFF, 0xAA, 0x80};
    const std::optional<Image> image = monochromeImage(10, 2, bits);
    ASSERT_TRUE(image);
    EXPECT_EQ(rowsOf(*image), (std::vector<std::string>{"####......", ".#.#.#.#.#"}));
    // Three rows need six bytes but only four are given; a zero width is refused as well.
    EXPECT_FALSE(monochromeImage(10, 3, bits)) << "a row is missing";
    EXPECT_FALSE(monochromeImage(0, 1, bits));
}

TEST(MonochromeBitmapTest, APartOfAnImageIsCutOnlyFromInside) {
    // Rows 0x0F and 0xF0: the right half is white on top and black below, each row padded to two
    // bytes.
    const std::uint8_t bits[] = {0x0F, 0x00, 0xF0, 0x00};
    const Image strip = *monochromeImage(8, 2, bits);
    const std::optional<Image> right = cropped(strip, 4, 0, 4, 2);
    ASSERT_TRUE(right);
    EXPECT_EQ(rowsOf(*right), (std::vector<std::string>{"....", "####"}));
    // A part 4 wide from x = 5 runs past the 8-pixel width, and x = −1 starts before it; both are
    // refused.
    EXPECT_FALSE(cropped(strip, 5, 0, 4, 2));
    EXPECT_FALSE(cropped(strip, -1, 0, 2, 2));
}

TEST(BmpFileTest, AFileIsTheHeaderAndThePackedDibAndReadsBack) {
    const Image image = pattern(9, 3, 5);
    const auto file = writeBmp(image);
    ASSERT_TRUE(file);
    EXPECT_TRUE(looksLikeBmp(*file));
    // Offset 2 of the file header holds the whole file's size, and offset 10 the start of the
    // pixels, after both headers and five 4-byte table entries.
    EXPECT_EQ(le::u32(*file, 2), file->size());
    EXPECT_EQ(le::u32(*file, 10), kBmpFileHeaderSize + kDibHeaderSize + 5 * 4);
    EXPECT_EQ(readBmp(*file)->pixels, image.pixels);

    std::vector<std::uint8_t> wrongOffset = *file;
    // Zeroing offset 10 points the pixels into the file header, and a file one byte short lacks
    // pixel data; both are refused.
    wrongOffset[10] = 0;
    EXPECT_FALSE(readBmp(wrongOffset));
    EXPECT_FALSE(readBmp(std::span(*file).first(file->size() - 1)));
}

TEST(PngFileTest, AnImageSurvivesAPngAndOtherBytesAreNoPng) {
    // 300 colours are more than a 256-entry palette can hold.
    const Image image = pattern(7, 5, 300);
    const auto png = writePng(image);
    ASSERT_TRUE(png);
    const std::vector<std::uint8_t> bytes(png->begin(), png->end());
    EXPECT_TRUE(looksLikePng(bytes));
    EXPECT_EQ(readPng(bytes)->pixels, image.pixels);
    // Half a PNG, a bitmap file and an empty image all fail.
    EXPECT_FALSE(readPng(std::span(bytes).first(bytes.size() / 2)));
    EXPECT_FALSE(readPng(*writeBmp(image)));
    EXPECT_FALSE(writePng(Image{}));
}

TEST(PngFileTest, ScalingKeepsAUniformImageUniform) {
    // A uniform 2 × 2 red image scaled to 8 × 6 must stay red in all 48 pixels; a zero width is
    // refused.
    Image red{2, 2, std::vector<Rgb>(4, kRed)};
    const auto large = scaled(red, 8, 6);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 8);
    EXPECT_EQ(large->height, 6);
    EXPECT_EQ(large->pixels, std::vector<Rgb>(48, kRed));
    EXPECT_FALSE(scaled(red, 0, 6));
}

} // namespace
