// The colour-index palette: the named colours, the computed shades, the greys, and index 7 over its
// background.

#include "gfx/AciPalette.h"

#include <gtest/gtest.h>

namespace {

using gfx::Rgb;

struct Entry {
    int index;
    Rgb color;
};

TEST(AciPalette, GivesTheHostsStandardColours) {
    // Index 10 repeats 1's red, and 255 gives the same white as 7 with no background applied.
    const Entry entries[] = {
        {1, {255, 0, 0}},       {2, {255, 255, 0}},  {3, {0, 255, 0}},      {4, {0, 255, 255}},
        {5, {0, 0, 255}},       {6, {255, 0, 255}},  {7, {255, 255, 255}},  {8, {128, 128, 128}},
        {9, {192, 192, 192}},   {10, {255, 0, 0}},   {11, {255, 127, 127}}, {12, {204, 0, 0}},
        {19, {76, 38, 38}},     {30, {255, 127, 0}}, {41, {255, 223, 127}}, {140, {0, 191, 255}},
        {171, {127, 127, 255}}, {249, {76, 38, 47}}, {250, {51, 51, 51}},   {255, {255, 255, 255}},
    };
    for (const Entry& entry : entries)
        EXPECT_EQ(gfx::aciColor(entry.index), entry.color) << entry.index;
}

// Index 7 takes the contrast of what it is drawn over; the other indices keep their colour.
TEST(AciPalette, IndexSevenDrawsInTheContrastOfItsBackground) {
    // `color` is the background passed to aciColorOver, `seven` what index 7 must become over it;
    // `background` only labels failures.
    const struct {
        const char* background;
        Rgb color;
        Rgb seven;
    } cases[] = {
        {"white paper", {255, 255, 255}, {0, 0, 0}},
        {"the host's black model space", {0, 0, 0}, {255, 255, 255}},
        {"a button face", {212, 208, 200}, {0, 0, 0}},
        {"a selection's dark blue", {12, 3, 114}, {255, 255, 255}},
        {"a dark grey", {91, 91, 91}, {255, 255, 255}},
        {"a light green", {127, 255, 127}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gfx::aciColorOver(7, c.color), c.seven) << c.background;
        // Indices 1 and 255 stay red and white over every background, even white over white paper,
        // so only index 7 adapts.
        EXPECT_EQ(gfx::aciColorOver(1, c.color), (Rgb{255, 0, 0})) << c.background;
        EXPECT_EQ(gfx::aciColorOver(255, c.color), (Rgb{255, 255, 255})) << c.background;
    }
}

// 0 and 256 lie just outside 1 to 255, and both read black instead of failing.
TEST(AciPalette, IndicesOutsideThePaletteAreBlack) {
    EXPECT_EQ(gfx::aciColor(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(gfx::aciColor(256), (Rgb{0, 0, 0}));
}

} // namespace
