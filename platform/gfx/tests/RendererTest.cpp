// Rendering recorded graphics: pixels of a PNG read back, the page size of a PDF and an SVG, and
// in memory what clipping, line weights, dash patterns and text put on the sheet.

#include "gfx/Renderer.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "gfx/CairoImage.h"
#include "os/NumberText.h"

#include "testing/AddressSpaceLimit.h"
#include "testing/PageChecks.h"
#include "testing/TempFolder.h"
#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gfx;
using shared::GraphicPrimitive;
using shared::PrimitiveKind;
using shared::RecordedGraphics;

class RendererTest : public ::testing::Test {
protected:
    std::string file(const char* name) const { return folder.file(name); }

    testsupport::TempFolder folder;
};

bool isRed(const Rgb& c) {
    return c.red > 200 && c.green < 100 && c.blue < 100;
}
bool isWhite(const Rgb& c) {
    return c.red == 255 && c.green == 255 && c.blue == 255;
}

GraphicPrimitive segment(geom::Point3d from, geom::Point3d to, int color, int lineWeight = 0) {
    GraphicPrimitive primitive;
    primitive.kind = PrimitiveKind::Polyline;
    primitive.points = {from, to};
    primitive.traits.color = color;
    primitive.traits.lineWeight = lineWeight;
    return primitive;
}

// A window of 100 x 50 drawing units on an image of 200 x 100 pixels: 2 pixels per unit.
Placement wholeWindow() {
    Placement placement;
    placement.windowCorner1 = {0, 0};
    placement.windowCorner2 = {100, 50};
    return placement;
}

TEST_F(RendererTest, ADrawingWithOneRedLineHasRedPixelsOnlyOnTheLine) {
    cad::Database db;
    {
        cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForWrite);
        auto* line = new cad::Line({10, 10, 0}, {90, 40, 0});
        line->setColorIndex(1);
        ASSERT_EQ(space->appendEntity(line), cad::Status::Ok);
        line->close();
    }
    cad::GraphicsRecorder recorder;
    recorder.drawBlockContents(db.modelSpaceId());
    const std::string path = file("line.png");
    ASSERT_TRUE(
        renderToFile(recorder.graphics(), Sheet::image(200, 100), wholeWindow(), FileFormat::Png, path));

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), 200);
    ASSERT_EQ(cairo_image_surface_get_height(png), 100);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // On the image the line runs from (20, 80) to (180, 20).
    const double dx = 160, dy = -60, length = std::hypot(dx, dy);
    int red = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const auto word = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            const Rgb pixel{static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                            static_cast<std::uint8_t>(word)};
            if (isWhite(pixel))
                continue;
            const double px = x + 0.5 - 20, py = y + 0.5 - 80;
            const double along = (px * dx + py * dy) / length;
            const double across = std::abs(px * dy - py * dx) / length;
            EXPECT_TRUE(across < 2 && along > -2 && along < length + 2) << x << "," << y;
            EXPECT_GE(pixel.red, pixel.green) << x << "," << y;
            red += isRed(pixel) ? 1 : 0;
        }
    }
    cairo_surface_destroy(png);
    EXPECT_GT(red, 100);
}

TEST_F(RendererTest, APdfPageAndAnSvgPictureHaveTheSizeAsked) {
    const RecordedGraphics graphics{segment({0, 0, 0}, {100, 50, 0}, 5)};
    const std::string pdf = file("sheet.pdf");
    ASSERT_TRUE(renderToFile(graphics, Sheet::paper(420, 297), wholeWindow(), FileFormat::Pdf, pdf));
    const auto [width, height] = testsupport::pdfPageSize(pdf);
    EXPECT_NEAR(width, 420 / 25.4 * 72, 0.01);
    EXPECT_NEAR(height, 297 / 25.4 * 72, 0.01);

    const std::string svg = file("sheet.svg");
    ASSERT_TRUE(renderToFile(graphics, Sheet::paper(100, 50), wholeWindow(), FileFormat::Svg, svg));
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("width=\"283.46"), std::string::npos);
}

TEST_F(RendererTest, NothingIsWrittenForAWindowWithoutAreaOrToAFolderThatIsNotThere) {
    Placement flat = wholeWindow();
    flat.windowCorner2 = {100, 0};
    EXPECT_FALSE(renderToFile({}, Sheet::paper(100, 50), flat, FileFormat::Pdf, file("flat.pdf")));
    EXPECT_FALSE(std::filesystem::exists(file("flat.pdf")));
    EXPECT_FALSE(
        renderToFile({}, Sheet::paper(100, 50), wholeWindow(), FileFormat::Pdf, file("no/such.pdf")));
}

// With the address space limited to 1 GiB: exits 3 when a PNG sheet of 30000 x 30000 pixels
// (3.6 GB) threw std::bad_alloc and left no file, and a stream of cairo's that could not grow by
// 2 GiB answered cairo that it ran out of memory.
[[noreturn]] void renderHugeSheetUnderMemoryLimit(const std::string& path) {
    testsupport::limitAddressSpace(rlim_t{1} << 30);
    std::string bytes;
    const unsigned char byte = 0;
    if (appendBytes(&bytes, &byte, 0x80000000u) != CAIRO_STATUS_NO_MEMORY)
        std::_Exit(1);
    try {
        renderToFile({segment({0, 0, 0}, {100, 50, 0}, 1)}, Sheet::image(30000, 30000), wholeWindow(),
                     FileFormat::Png, path);
    } catch (const std::bad_alloc&) {
        std::_Exit(std::filesystem::exists(path) ? 2 : 3);
    }
    std::_Exit(4);
}

// Cairo running out of memory is memory running out, not a sheet that cannot be written: the
// caller hears it as from its own code, and no file is written.
TEST_F(RendererTest, MemoryRunningOutInCairoThrowsAndWritesNothing) {
    if (!testsupport::kAddressSpaceCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
    EXPECT_EXIT(renderHugeSheetUnderMemoryLimit(file("huge.png")), ::testing::ExitedWithCode(3), "");
}

TEST_F(RendererTest, OnlyWhatLiesInTheWindowIsDrawn) {
    // The line runs from inside the window far out to the right of it.
    const RecordedGraphics graphics{segment({50, 25, 0}, {400, 25, 0}, 1)};
    Placement placement;
    placement.windowCorner1 = {0, 0};
    placement.windowCorner2 = {100, 50};
    placement.fit = false;
    placement.scale = 1;
    placement.centered = false;
    // 1 mm per unit at 1 pixel per mm on an image twice as wide as the window.
    const std::optional<Image> image = renderToImage(graphics, Sheet::image(200, 50, 1), placement);
    ASSERT_TRUE(image);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            if (!isWhite(image->at(x, y)))
                ++(x < 100 ? inside : outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, LineWeightsWidenStrokesUnlessTurnedOff) {
    // 1.00 mm at 4 pixels per mm: 4 pixels across.
    const RecordedGraphics graphics{segment({0, 25, 0}, {100, 25, 0}, 1, 100)};
    const auto thickness = [&](bool lineWeights) {
        Placement placement = wholeWindow();
        placement.lineWeights = lineWeights;
        const std::optional<Image> image = renderToImage(graphics, Sheet::image(200, 100, 4), placement);
        int across = 0;
        for (int y = 0; y < 100; ++y)
            across += isWhite(image->at(100, y)) ? 0 : 1;
        return across;
    };
    EXPECT_GE(thickness(true), 4);
    EXPECT_LE(thickness(false), 2);
}

TEST_F(RendererTest, ADashedLineLeavesGaps) {
    GraphicPrimitive dashed = segment({0, 25, 0}, {100, 25, 0}, 1);
    dashed.traits.dashes = {5, -5};
    const std::optional<Image> image = renderToImage({dashed}, Sheet::image(200, 100), wholeWindow());
    ASSERT_TRUE(image);
    int inked = 0;
    for (int x = 0; x < 200; ++x)
        inked += isWhite(image->at(x, 50)) ? 0 : 1;
    EXPECT_GT(inked, 70);
    EXPECT_LT(inked, 130);
}

TEST_F(RendererTest, TextIsInkedInsideItsBox) {
    GraphicPrimitive text;
    text.kind = PrimitiveKind::Text;
    text.traits.color = 7;
    // "HI" 10 units high: a box from (20, 20) to (40, 30).
    text.text = {{20, 20, 0}, {10, 0, 0}, {0, 10, 0}, "HI", "Standard"};
    const std::optional<Image> image = renderToImage({text}, Sheet::image(200, 100), wholeWindow());
    ASSERT_TRUE(image);
    int inked = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (isWhite(image->at(x, y)))
                continue;
            ++inked;
            EXPECT_TRUE(x >= 39 && x <= 81 && y >= 38 && y <= 61) << x << "," << y;
            // Index 7 prints black.
            EXPECT_EQ(image->at(x, y).red, image->at(x, y).blue);
        }
    }
    EXPECT_GT(inked, 100);
}

// One line of text, 5 units high at (10, 20), black on a 400 x 200 image of the whole window.
Image renderedText(const std::string& characters) {
    GraphicPrimitive text;
    text.kind = PrimitiveKind::Text;
    text.traits.color = 7;
    text.text = {{10, 20, 0}, {5, 0, 0}, {0, 5, 0}, characters, "Standard"};
    const std::optional<Image> image = renderToImage({text}, Sheet::image(400, 200), wholeWindow());
    EXPECT_TRUE(image);
    return image.value_or(Image{});
}

TEST_F(RendererTest, ChineseTextIsDrawnWithItsGlyphsNotMissingGlyphMarks) {
    // A private-use character no installed font has: it draws as the font's missing-glyph mark,
    // in a cell as wide as a Chinese character's.
    const std::string missing = "\uE000";
    const std::vector<std::pair<std::string, int>> texts = {
        {"桥架统计", 4}, {"桥", 1}, {"架", 1}, {"统", 1}, {"计", 1}, {"电缆：", 3},
    };
    for (const auto& [text, length] : texts) {
        std::string marks;
        for (int i = 0; i < length; ++i)
            marks += missing;
        const Image drawn = renderedText(text);
        const Image boxes = renderedText(marks);
        ASSERT_EQ(drawn.pixels.size(), boxes.pixels.size()) << text;
        EXPECT_GT(testsupport::inksOf(drawn).nonWhite, 20 * length) << text;
        EXPECT_GT(testsupport::inksOf(boxes).nonWhite, 20 * length) << text;
        // Pixels enough for every character to differ from the mark, not only one of them.
        int differing = 0;
        for (std::size_t i = 0; i < drawn.pixels.size(); ++i)
            differing += drawn.pixels[i] == boxes.pixels[i] ? 0 : 1;
        EXPECT_GT(differing, 20 * length) << text;
    }
}

} // namespace
