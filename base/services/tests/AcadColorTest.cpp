// Colour codes to RGB values and RGB values to the nearest colour index; the colour list box's
// colours on its device context.

#include "services/AcadColor.h"
#include "services/CAcadColorListBox.h"

#include "ui/dc/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(AcadColorTest, GetRGBColorReadsIndexesSystemColoursAndRgbValues) {
    struct Case {
        long code;
        unsigned long rgb;
    };
    const Case cases[] = {
        {7, 0xFFFFFF},
        {1, 0x0000FF},
        {0, 0},
        {5, 0xFF0000},
        {18, 0x00004C},
        {255, 0xFFFFFF},
        {256, 256},
        {16711680, 16711680},
        {-22, 0},
        {-23, 0xFFFFFF},
        {-1, ui::systemColor(ui::ColorScrollBar)},
        {-16, ui::systemColor(ui::ColorBtnFace)},
        {-19, ui::systemColor(ui::ColorBtnText)},
        {-1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRGBColor(c.code), c.rgb) << c.code;
}

TEST(AcadColorTest, GetNearestACIFindsTheClosestPaletteIndex) {
    struct Case {
        unsigned long rgb;
        int index;
    };
    const Case cases[] = {
        {ui::rgb(255, 0, 0), 1},     // index 10 has the same colour; the lower index wins
        {ui::rgb(255, 255, 255), 7}, // 255 is white too
        {ui::rgb(128, 128, 128), 8}, {ui::rgb(0, 0, 0), 18}, // (76, 0, 0); index 0 is never a candidate
        {ui::rgb(0, 0, 255), 5},     {ui::rgb(250, 250, 250), 7}, {ui::rgb(52, 50, 50), 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNearestACI(c.rgb), c.index) << std::hex << c.rgb;
        EXPECT_EQ(GetcolorIndex(c.rgb), c.index) << std::hex << c.rgb;
    }
}

TEST(AcadColorTest, ColorListBoxGivesItsBrushAndTextColourWhileEnabled) {
    CAcadColorListBox list;
    ui::DeviceContext dc;
    const ui::Brush* brush = list.CtlColor(&dc, 0);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->color, ui::systemColor(ui::ColorBtnFace));
    EXPECT_EQ(dc.brush(), *brush);
    EXPECT_EQ(dc.textColor(), ui::systemColor(ui::ColorBtnText));

    list.SetAcadColor(1);
    list.SetForeColor(-23);
    brush = list.CtlColor(&dc, 0);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->color, ui::rgb(255, 0, 0));
    EXPECT_EQ(dc.textColor(), ui::rgb(255, 255, 255));
    dc.textOut({0, 0}, "x");
    EXPECT_EQ(dc.operations().back().backgroundMode, ui::Transparent);

    // A disabled list leaves the default colours.
    list.enableWindow(false);
    ui::DeviceContext other;
    EXPECT_EQ(list.CtlColor(&other, 0), nullptr);
    EXPECT_EQ(other.textColor(), ui::rgb(0, 0, 0));
}

} // namespace
