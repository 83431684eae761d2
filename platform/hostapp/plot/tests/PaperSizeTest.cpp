// Paper names and where plots are written.

#include "hostapp/plot/PaperSize.h"
#include "hostapp/plot/PlotOutput.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace cad;

// Each case gives a name and the size paperSizeNamed should read from it, or nullopt where it
// should find none.
struct PaperCase {
    const char* name;
    std::optional<PaperSize> size;
};

// A size in parentheses is read in millimetres, or in inches at 25.4 mm each (8.5 x 25.4 = 215.9).
// A bare ISO name is matched ignoring case and gives its landscape size, width first, so A4 is 297
// x 210. An unknown sheet, a name with no size, pixels, a zero side and a size without its "x" all
// give nothing.
TEST(PaperSize, NamesGiveTheirSizeInMillimetres) {
    const PaperCase cases[] = {
        {"ISO A3 (420.00 x 297.00 MM)", PaperSize{420, 297}},
        {"ISO full bleed A1 (594.00 x 841.00 MM)", PaperSize{594, 841}},
        {"Letter (8.50 x 11.00 Inches)", PaperSize{215.9, 279.4}},
        {"A3", PaperSize{420, 297}},
        {"iso a4", PaperSize{297, 210}},
        {"A9", std::nullopt},
        {"Plain", std::nullopt},
        {"", std::nullopt},
        {"Screen (1600.00 x 900.00 Pixels)", std::nullopt},
        {"Nothing (0.00 x 297.00 MM)", std::nullopt},
        {"Broken (420.00 297.00 MM)", std::nullopt},
    };
    for (const PaperCase& c : cases) {
        const std::optional<PaperSize> size = paperSizeNamed(c.name);
        // An assertion, so a case whose size is missing stops the test before c.size is
        // dereferenced; streaming the name shows which case failed.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.name;
        if (size) {
            // The tolerance absorbs the floating rounding of the inch conversion.
            EXPECT_NEAR(size->widthMm, c.size->widthMm, 1e-9) << c.name;
            EXPECT_NEAR(size->heightMm, c.size->heightMm, 1e-9) << c.name;
        }
    }
}

class PlotFilePathTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // plotFilePath builds its paths in the host's output folder, which each test points at its
        // own empty temporary folder.
        shared::HostSettings::instance().setOutputFolder(folder.path());
    }
    testsupport::TempFolder folder;
};

// A device plot is named from the drawing's stem plus "-Model". Once that file exists, "-2" is
// added rather than the sheet being overwritten. A file name given for plot to file keeps only its
// last component, whichever separator precedes it, and gets ".pdf" unless it already ends so in
// any case. ".." leaves no name, so the drawing-based name is used.
TEST_F(PlotFilePathTest, TheDeviceKeepsEverySheetAndAFileNameStaysInTheOutputFolder) {
    PlotSettings device;
    EXPECT_EQ(plotFilePath(device, "C:\\plans\\floor.dwg"), folder.file("floor-Model.pdf"));
    std::ofstream(folder.file("floor-Model.pdf")) << "sheet 1";
    EXPECT_EQ(plotFilePath(device, "C:\\plans\\floor.dwg"), folder.file("floor-Model-2.pdf"));

    PlotSettings toFile;
    toFile.toFile = true;
    toFile.fileName = "..\\..\\elsewhere/sheet";
    EXPECT_EQ(plotFilePath(toFile, "floor.dwg"), folder.file("sheet.pdf"));
    toFile.fileName = "Sheet.PDF";
    EXPECT_EQ(plotFilePath(toFile, "floor.dwg"), folder.file("Sheet.PDF"));
    toFile.fileName = "..";
    EXPECT_EQ(plotFilePath(toFile, "Drawing1.dwg"), folder.file("Drawing1-Model.pdf"));
}

} // namespace
