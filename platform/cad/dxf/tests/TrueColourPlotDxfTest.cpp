// Another office's plan whose wall layer "墙" has a true colour beside colour index 7, and a line of
// a true colour of its own: read in and plotted, the walls come out in the layer's red and the line
// in its blue, as other programs draw them, not in their index colours.
#include "testing/PageChecks.h"

#include "DxfInHostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Walls: a closed polyline from 0,0 to 100,80 on "墙" (index 7, true colour 200,30,30), ByLayer;
// a line at y 50 from 10 to 90 on layer 0 with the true colour 30,100,200 (and index 7).
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
from ezdxf.colors import rgb2int
doc = ezdxf.new('R2010')
doc.layers.add('墙', dxfattribs={'color': 7, 'true_color': rgb2int((200, 30, 30))})
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (100, 0), (100, 80), (0, 80)], close=True,
                   dxfattribs={'layer': '墙', 'lineweight': 100})
msp.add_line((10, 50), (90, 50), dxfattribs={'color': 7, 'true_color': rgb2int((30, 100, 200)),
                                             'lineweight': 100})
doc.saveas(sys.argv[1])
)";

class TrueColourPlotDxfTest : public testsupport::DxfInHostTest {};

// The window -10,-10 to 110,90 fitted on A4 landscape is 2.1 millimetres a unit from 22.5
// millimetres in; pdftoppm reads the page back at 2 pixels a millimetre, so a point x,y lands at
// column 45 + (x + 10) 4.2 and row (90 - y) 4.2.
TEST_F(TrueColourPlotDxfTest, APlotDrawsTheWallsInTheLayersTrueColourAndTheLineInItsOwn) {
    if (!testsupport::hasPdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    readInTheirs(kMakeDrawing);
    if (IsSkipped())
        return;
    run("PLOT\nY\n\n\n\n\n\n\n\n-10,-10\n110,90\n\nC\nN\n\n\nY\nplan\nN\nY\n");
    const std::optional<gfx::Image> image = testsupport::pdfPageImage(folder / "plan.pdf", 50.8);
    ASSERT_TRUE(image);
    ASSERT_GE(image->width, 594);
    ASSERT_GE(image->height, 420);
    // Whether a pixel within 3 of a point of the page is of the kind.
    const auto anyNear = [&](int column, int row, auto isKind) {
        for (int y = row - 3; y <= row + 3; ++y)
            for (int x = column - 3; x <= column + 3; ++x)
                if (isKind(image->at(x, y)))
                    return true;
        return false;
    };
    const auto red = [](const gfx::Rgb& c) { return c.red - std::max(c.green, c.blue) > 80; };
    const auto blue = [](const gfx::Rgb& c) { return c.blue - std::max(c.red, c.green) > 80; };
    const auto dark = [](const gfx::Rgb& c) { return std::max({c.red, c.green, c.blue}) < 100; };
    // The left wall at y 40 and the bottom wall at x 50.
    for (const auto& [column, row] : {std::pair{87, 210}, std::pair{297, 378}}) {
        EXPECT_TRUE(anyNear(column, row, red)) << column << "," << row;
        EXPECT_FALSE(anyNear(column, row, dark)) << column << "," << row;
    }
    // The line at x 50.
    EXPECT_TRUE(anyNear(297, 168, blue));
    EXPECT_FALSE(anyNear(297, 168, dark));
}

} // namespace
