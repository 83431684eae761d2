// Pictures: loading bitmap files and PNG images, sizes in HIMETRIC, handles by type, and saving
// in the form a picture came in.

#include "gfx/Picture.h"

#include "gfx/BmpFile.h"
#include "gfx/PngFile.h"
#include "os/Files.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace gfx;

class PictureTest : public ::testing::Test {
protected:
    std::string file(const char* name) const { return folder.file(name); }
    // Reads a written file back as raw bytes to compare with what was loaded.
    static std::vector<std::uint8_t> bytesOf(const std::string& path) {
        std::string bytes;
        os::readFile(path, bytes);
        return {bytes.begin(), bytes.end()};
    }

    testsupport::TempFolder folder;
    // 32 × 16 pixels of one colour: by mulDiv these are 847 × 423 HIMETRIC (846.67 and 423.33
    // rounded).
    const Image image{32, 16, std::vector<Rgb>(32 * 16, Rgb{10, 20, 30})};
};

TEST(MulDivTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(mulDiv(32, kHimetricPerInch, kScreenPixelsPerInch), 847); // 846.67
    EXPECT_EQ(mulDiv(847, kScreenPixelsPerInch, kHimetricPerInch), 32);
    // 1 × 3 / 2 = 1.5 rounds up to 2 and −1.5 down to −2; a zero divisor yields −1.
    EXPECT_EQ(mulDiv(1, 3, 2), 2);
    EXPECT_EQ(mulDiv(-1, 3, 2), -2);
    EXPECT_EQ(mulDiv(5, 5, 0), -1);
}

TEST_F(PictureTest, ALoadedPictureIsABitmapThatSavesTheBytesItCameFrom) {
    const auto bmp = *writeBmp(image);
    const auto pngText = *writePng(image);
    const std::vector<std::uint8_t> png(pngText.begin(), pngText.end());
    // A BMP and a PNG both load as a Bitmap-type picture, and saving writes back exactly the bytes
    // loaded.
    for (const auto* bytes : {&bmp, &png}) {
        const auto picture = Picture::load(*bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->type(), PictureType::Bitmap);
        EXPECT_EQ(picture->himetricWidth(), 847);
        EXPECT_EQ(picture->himetricHeight(), 423);
        EXPECT_EQ(picture->image().pixels, image.pixels);
        ASSERT_TRUE(picture->save(file("copy")));
        EXPECT_EQ(bytesOf(file("copy")), *bytes);
    }
    // "BM" with nothing after it looks like a bitmap file but is refused.
    EXPECT_FALSE(Picture::load(std::vector<std::uint8_t>{'B', 'M', 0, 0}));
}

TEST_F(PictureTest, APictureOfAHandleKeepsItsOwnCopyAndSavesABitmapFileOnlyForBitmaps) {
    BitmapHandle bitmap = makeHandle<Bitmap>(image);
    const auto picture = Picture::fromBitmap(bitmap);
    ASSERT_TRUE(picture);
    // Emptying the caller's bitmap afterwards leaves the picture's image whole, and the picture's
    // handle is a different one.
    bitmap->image = Image{};
    EXPECT_EQ(picture->image().pixels, image.pixels);
    EXPECT_NE(picture->handle<Bitmap>(), bitmap);
    EXPECT_FALSE(picture->handle<Icon>());
    ASSERT_TRUE(picture->save(file("made.bmp")));
    EXPECT_EQ(readBmp(bytesOf(file("made.bmp")))->pixels, image.pixels);

    // An icon picture has only an icon handle, and saving it fails.
    const auto icon = Picture::fromIcon(makeHandle<Icon>(image));
    EXPECT_EQ(icon->type(), PictureType::Icon);
    EXPECT_FALSE(icon->handle<Bitmap>());
    EXPECT_TRUE(icon->handle<Icon>());
    EXPECT_FALSE(icon->save(file("icon")));

    // A metafile takes its HIMETRIC size as given, not from its image; a null bitmap handle gives
    // no picture.
    const auto metafile = Picture::fromMetafile(makeHandle<Metafile>(image), 1000, 500);
    EXPECT_EQ(metafile->himetricWidth(), 1000);
    EXPECT_EQ(metafile->himetricHeight(), 500);
    EXPECT_FALSE(Picture::fromBitmap(nullptr));
}

TEST_F(PictureTest, ABitmapObjectHoldsOneHandleThatOutlivesItsOtherHolders) {
    BitmapObject object;
    BitmapHandle handle = makeHandle<Bitmap>(image);
    // A second attach is refused while one is held; the object's handle keeps the bitmap alive
    // after the caller resets its own, and detach hands it back and empties the object.
    EXPECT_TRUE(object.attach(handle));
    EXPECT_FALSE(object.attach(makeHandle<Bitmap>(image)));
    handle.reset();
    EXPECT_EQ(object.handle()->image.width, 32);
    const BitmapHandle detached = object.detach();
    EXPECT_FALSE(object.handle());
    EXPECT_TRUE(detached);
}

} // namespace
