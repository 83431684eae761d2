/*
 * Tests splitting a bitmap strip into images of the list's fixed size, and the optional mask built
 * from a transparent colour key.
 */
#include "ui/controls/ImageList.h"

#include <gtest/gtest.h>

namespace {

constexpr gfx::Rgb kRed{255, 0, 0};
constexpr gfx::Rgb kMagenta{255, 0, 255};

// Two 2 x 2 images side by side: red with a magenta corner, then all magenta.
gfx::Image strip() {
    // Pixels go row by row across the whole 4-wide strip: row 0 is M R M M and row 1 is R R M M,
    // so the left image is M R over R R.
    return {4, 2, {kMagenta, kRed, kMagenta, kMagenta, kRed, kRed, kMagenta, kMagenta}};
}

TEST(ImageListTest, BitmapsSplitIntoImagesOfTheListsSize) {
    ui::ImageList list;
    ASSERT_TRUE(list.create(2, 2));
    // add returns the index of the first image it appended. A colour key also builds a mask that
    // is white where a pixel equals the key and black elsewhere.
    EXPECT_EQ(list.add(strip(), kMagenta), 0);
    EXPECT_EQ(list.add(strip()), 2);
    ASSERT_EQ(list.count(), 4);
    ASSERT_NE(list.image(0), nullptr);
    EXPECT_EQ(list.image(0)->pixels, (std::vector<gfx::Rgb>{kMagenta, kRed, kRed, kRed}));
    ASSERT_NE(list.mask(0), nullptr);
    EXPECT_EQ(list.mask(0)->at(0, 0), (gfx::Rgb{255, 255, 255}));
    EXPECT_EQ(list.mask(0)->at(1, 0), (gfx::Rgb{0, 0, 0}));
    // Images added without a key have no mask.
    EXPECT_EQ(list.mask(2), nullptr);
    EXPECT_EQ(list.image(4), nullptr);
    EXPECT_TRUE(list.remove(0));
    EXPECT_EQ(list.count(), 3);
}

// Sizes must fit. A zero width fails create, and a 4-wide strip cannot split into 3-wide images. A
// mask of the wrong size and an image with no pixels are refused. Each refusal returns -1 and adds
// nothing.
TEST(ImageListTest, RefusesBitmapsAndMasksOfTheWrongSize) {
    ui::ImageList list;
    EXPECT_FALSE(list.create(0, 2));
    // Before create, add also fails.
    EXPECT_EQ(list.add(strip()), -1);
    ASSERT_TRUE(list.create(3, 2));
    EXPECT_EQ(list.add(strip()), -1);
    ASSERT_TRUE(list.create(2, 2));
    const gfx::Image mask{2, 2, std::vector<gfx::Rgb>(4)};
    EXPECT_EQ(list.add(strip(), &mask), -1);
    EXPECT_EQ(list.add(gfx::Image{2, 2, {}}), -1);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
