/*
 * Checks the recording device context and its pixel model: colour packing, text extents, the order
 * and contents of recorded operations, drawText placement and measuring, regions under the
 * alternate rule, copying a memory bitmap onto a window, and window contexts. The expected
 * rectangles and origins are worked out from the half-height advance, so four half-width
 * characters at height 13 are 26 pixels wide.
 */
#include "ui/dc/DeviceContext.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(DeviceContextTest, ColoursKeepRedInTheLowByte) {
    // Red is the lowest byte, then green, then blue, so (0x12, 0x34, 0x56) packs to 0x563412.
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(redOf(rgb(1, 2, 3)), 1u);
    EXPECT_EQ(greenOf(rgb(1, 2, 3)), 2u);
    EXPECT_EQ(blueOf(rgb(1, 2, 3)), 3u);
}

TEST(DeviceContextTest, TextExtentsFollowThePixelModel) {
    const Font font{"Sans", 13, FwNormal};
    // Three half-width characters at height 13 advance 3 x 6.5 = 19.5, which rounds away from zero
    // to 20; the height is always the font's.
    EXPECT_EQ(textExtent(font, "abc"), (Size{20, 13}));
    // The full-width character advances the whole height of 13 and the half-width one 6.5, so 19.5
    // again rounds to 20.
    EXPECT_EQ(textExtent(font, "\xE4\xB8\xAD"
                               "a"),
              (Size{20, 13})); // one full-width, one half-width
    // Empty text has no width but still has a line's height.
    EXPECT_EQ(textExtent(Font{"Sans", 20, FwBold}, ""), (Size{0, 20}));
}

TEST(DeviceContextTest, RecordsFillsFramesAndLinesWithTheirColoursAndPens) {
    DeviceContext dc;
    dc.fillRect({0, 0, 10, 10}, Brush{rgb(255, 0, 0)});
    dc.frameRect({1, 1, 9, 9}, Brush{rgb(0, 0, 0)});
    // The hollow fill adds no operation, so the five operations expected below are the fill, the
    // frame, two lines and the rectangle.
    dc.fillRect({0, 0, 5, 5}, Brush{0, true}); // a hollow brush fills nothing
    const Pen dotted{PsDot, 2, rgb(0, 0, 255)};
    const Pen old = dc.selectPen(dotted);
    dc.moveTo({1, 2});
    dc.lineTo({5, 2});
    // Each lineTo records its own Line from the current position, which the previous lineTo moved
    // to (5, 2).
    dc.lineTo({5, 8});
    dc.selectPen(old);
    dc.rectangle({0, 0, 3, 3});

    const auto& ops = dc.operations();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].kind, DrawKind::FillRect);
    EXPECT_EQ(ops[0].color, rgb(255, 0, 0));
    EXPECT_EQ(ops[1].kind, DrawKind::FrameRect);
    EXPECT_EQ(ops[1].rect, (Rect{1, 1, 9, 9}));
    EXPECT_EQ(ops[2].points, (std::vector<Point>{{1, 2}, {5, 2}}));
    EXPECT_EQ(ops[3].points, (std::vector<Point>{{5, 2}, {5, 8}}));
    EXPECT_EQ(ops[3].pen, dotted);
    EXPECT_EQ(ops[4].kind, DrawKind::Rectangle);
    // The rectangle is drawn with the default pen again, because selectPen returned that pen and
    // it was selected back.
    EXPECT_EQ(ops[4].pen, Pen{});
}

// Worked placements: centring gives 10 + (100 - 26) / 2 = 47 across and 20 + (40 - 13) / 2 = 33
// down, with the half pixel dropped; right alignment gives 110 - 26 = 84; bottom alignment gives
// 60 - 13 = 47.
TEST(DeviceContextTest, DrawTextPlacesTheTextByItsFormat) {
    struct Case {
        unsigned format;
        Point origin;
    };
    // 4 half-width characters in the default font: 26 x 13 in a 100 x 40 rectangle at (10, 20).
    const Case cases[] = {
        {DtLeft | DtTop, {10, 20}},
        {DtCenter | DtSingleLine | DtVCenter, {47, 33}},
        {DtRight | DtSingleLine | DtBottom, {84, 47}},
        {DtRight | DtVCenter, {84, 20}}, // vertical placement needs a single line
    };
    for (const Case& c : cases) {
        // Each case uses a fresh context, so the single operation checked is the one this call
        // recorded.
        DeviceContext dc;
        Rect rect{10, 20, 110, 60};
        // The returned height is one line of the font, whatever the placement.
        EXPECT_EQ(dc.drawText("abcd", rect, c.format), 13);
        ASSERT_EQ(dc.operations().size(), 1u);
        EXPECT_EQ(dc.operations()[0].origin, c.origin) << c.format;
        // The recorded rectangle is the one that was given, not the text's own box.
        EXPECT_EQ(dc.operations()[0].rect, (Rect{10, 20, 110, 60}));
    }
}

TEST(DeviceContextTest, CalcRectMeasuresAllLinesAndDrawsNothing) {
    DeviceContext dc;
    Rect rect{5, 5, 6, 6};
    // The lines are 13 and 26 wide, so the wider one sets right to 5 + 26 = 31; two lines of 13
    // set bottom to 5 + 26 = 31, and 26 is also the returned height.
    EXPECT_EQ(dc.drawText("ab\nabcd", rect, DtCalcRect), 26);
    EXPECT_EQ(rect, (Rect{5, 5, 31, 31}));
    EXPECT_TRUE(dc.operations().empty());
}

TEST(DeviceContextTest, TextKeepsTheColoursModeAndFontInEffect) {
    DeviceContext dc;
    dc.setTextColor(rgb(1, 2, 3));
    dc.setBkColor(rgb(4, 5, 6));
    // A fresh context starts opaque, and setBkMode returns that as the previous mode.
    EXPECT_EQ(dc.setBkMode(Transparent), Opaque);
    const Font big{"Serif", 20, FwBold};
    dc.selectFont(big);
    dc.textOut({3, 4}, "xy");
    const DrawOp& op = dc.operations().at(0);
    EXPECT_EQ(op.text, "xy");
    // Two half-width characters at height 20 are 2 x 10 = 20 wide, so the text's box runs from (3,
    // 4) to (23, 24).
    EXPECT_EQ(op.rect, (Rect{3, 4, 23, 24}));
    EXPECT_EQ(op.textColor, rgb(1, 2, 3));
    EXPECT_EQ(op.backgroundColor, rgb(4, 5, 6));
    EXPECT_EQ(op.backgroundMode, Transparent);
    EXPECT_EQ(op.font, big);
}

TEST(DeviceContextTest, RegionsUseTheAlternateRule) {
    // A star-like outline that crosses itself: its centre is crossed twice and lies outside.
    const Region bow = Region::polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_EQ(bow.box(), (Rect{0, 0, 10, 10}));
    // (1, 5) lies in the left triangle of the crossed outline, while (5, 1) lies above the
    // crossing, between the two triangles.
    EXPECT_TRUE(bow.contains({1, 5}));
    EXPECT_FALSE(bow.contains({5, 1}));

    const Region square = Region::rectangle({2, 2, 6, 6});
    EXPECT_TRUE(square.contains({2, 2}));
    // Right and bottom are exclusive, so (6, 6) is outside the square {2, 2, 6, 6} while (2, 2) is
    // inside.
    EXPECT_FALSE(square.contains({6, 6}));
    EXPECT_EQ(Region().box(), Rect{});

    DeviceContext dc;
    dc.fillRegion(square, Brush{rgb(0, 255, 0)});
    // A region fill records the region's box as its rectangle.
    EXPECT_EQ(dc.operations().at(0).rect, (Rect{2, 2, 6, 6}));
    EXPECT_EQ(dc.operations().at(0).color, rgb(0, 255, 0));
}

TEST(DeviceContextTest, FrameControlsAndImagesAreRecorded) {
    DeviceContext dc;
    dc.drawFrameControl({0, 0, 17, 17}, DfcButton, DfcsButtonCheck | DfcsChecked);
    gfx::Image image{2, 1, {{255, 0, 0}, {0, 0, 255}}};
    dc.drawImage({0, 0, 20, 10}, image);
    EXPECT_EQ(dc.operations().at(0).frameKind, DfcButton);
    // DfcsButtonCheck is zero, so the recorded state equals DfcsChecked alone.
    EXPECT_EQ(dc.operations().at(0).frameState, DfcsChecked);
    EXPECT_EQ(dc.operations().at(1).image.pixels, image.pixels);
    EXPECT_EQ(dc.operations().at(1).rect, (Rect{0, 0, 20, 10}));
}

TEST(DeviceContextTest, AMemoryContextDrawsIntoItsBitmapWhichIsCopiedOntoAWindowMoved) {
    Window window(nullptr);
    window.moveWindow({0, 0, 200, 100});
    DeviceContext memory;
    Bitmap buffer(40, 20);
    // A fresh memory context has no bitmap selected, so the first selection returns null.
    EXPECT_EQ(memory.selectBitmap(&buffer), nullptr);
    memory.fillSolidRect({0, 0, 40, 20}, rgb(1, 2, 3));
    memory.textOut({2, 3}, "tab");
    memory.polygon({{0, 20}, {5, 0}, {35, 0}, {40, 20}});
    EXPECT_EQ(memory.selectBitmap(nullptr), &buffer);
    memory.fillSolidRect({0, 0, 1, 1}, rgb(9, 9, 9)); // back on the context's own list
    ASSERT_EQ(buffer.drawing().size(), 3u);
    // The three drawings made before deselecting went onto the bitmap, and the later one went onto
    // the context's own list.
    EXPECT_EQ(memory.operations().size(), 1u);

    ClientDC screen(window);
    DeviceContext source;
    // A second memory context with the bitmap selected serves as the source, so its operations are
    // the bitmap's drawing.
    source.selectBitmap(&buffer);
    // Source point (0, 0) lands on (10, 30), so every copied operation moves by (10, 30): the
    // fill's {0, 0, 40, 20} becomes {10, 30, 50, 50} and the text origin (2, 3) becomes (12, 33).
    screen.bitBlt({10, 30, 50, 50}, source, {0, 0});
    const auto& copied = windowDrawing(window);
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0].rect, (Rect{10, 30, 50, 50}));
    EXPECT_EQ(copied[0].color, rgb(1, 2, 3));
    EXPECT_EQ(copied[1].text, "tab");
    EXPECT_EQ(copied[1].origin, (Point{12, 33}));
    EXPECT_EQ(copied[2].points, (std::vector<Point>{{10, 50}, {15, 30}, {45, 30}, {50, 50}}));
    // A window's context takes no bitmap.
    EXPECT_EQ(screen.selectBitmap(&buffer), nullptr);
    screen.fillSolidRect({0, 0, 1, 1}, rgb(0, 0, 0));
    // Drawing after the refused selection goes to the window and leaves the bitmap's three
    // operations as they were.
    EXPECT_EQ(buffer.drawing().size(), 3u);
    // The window's drawing lasts until it is cleared, so it is emptied before the test ends.
    clearWindowDrawing(window);
}

TEST(DeviceContextTest, WindowContextsDrawInTheWindowsFontAndPaintValidates) {
    Window window;
    window.setFont(Font{"Mono", 10, FwNormal});
    window.invalidateRect({0, 0, 5, 5});
    {
        PaintDC dc(window);
        // The paint rectangle is the area invalidated before the paint context was made.
        EXPECT_EQ(dc.paintRect(), (Rect{0, 0, 5, 5}));
        EXPECT_EQ(dc.font().height, 10);
        dc.fillSolidRect({0, 0, 5, 5}, rgb(9, 9, 9));
    }
    // Painting through the paint context validated the window, so nothing is left to paint.
    EXPECT_FALSE(window.needsPaint());
    {
        ClientDC dc(window);
        dc.textOut({0, 0}, "a");
    }
    ASSERT_EQ(windowDrawing(window).size(), 2u);
    // Both contexts recorded into the same window drawing; the text "a" in the window's 10-pixel
    // font is 5 wide, so its box ends at 5.
    EXPECT_EQ(windowDrawing(window)[1].rect.right, 5);
    clearWindowDrawing(window);
    EXPECT_TRUE(windowDrawing(window).empty());
}

} // namespace
