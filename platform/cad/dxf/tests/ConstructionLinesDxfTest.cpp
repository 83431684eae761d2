// Another program's construction line and ray, read in with a plan: they run on without end, so a
// pick finds them anywhere along them, every crossing they pass through finds them, no window holds
// them whole, a MOVE of everything carries them, ZOOM Extents shows the plan and not infinity, and a
// plot draws them across the whole sheet.
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/ViewZoom.h"

#include "testing/PageChecks.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace cad;
using geom::Point3d;

// A plan (a closed polyline from 0,0 to 100,80), a red construction line along X through 10,50 and
// a blue ray up from 200,0.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (100, 0), (100, 80), (0, 80)], close=True)
msp.add_xline((10, 50, 0), (1, 0, 0), dxfattribs={'color': 1})
msp.add_ray((200, 0, 0), (0, 1, 0), dxfattribs={'color': 5})
doc.saveas(sys.argv[1])
)";

class ConstructionLinesDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }
};

using testsupport::FindCase;

class ConstructionLinesFound : public ConstructionLinesDxfTest,
                               public ::testing::WithParamInterface<FindCase> {};

TEST_P(ConstructionLinesFound, WhereverTheyRun) {
    EXPECT_EQ(foundKinds(GetParam().mode, GetParam().points), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, ConstructionLinesFound,
    ::testing::Values(
        FindCase{"LinePickedFarAlongIt", "P", {{1e6, 50.5, 0}}, "XLINE"},
        FindCase{"LinePickedFarBackAlongIt", "P", {{-1e6, 49.5, 0}}, "XLINE"},
        FindCase{"LineNotPickedBesideIt", "P", {{1e6, 52, 0}}, ""},
        FindCase{"RayPickedFarAlongIt", "P", {{200.5, 1e5, 0}}, "RAY"},
        FindCase{"RayNotPickedBehindItsStart", "P", {{200, -10, 0}}, ""},
        FindCase{"CrossingOverThePlanFindsAll", "C", {{-10, -10, 0}, {210, 90, 0}}, "LWPOLYLINE XLINE RAY"},
        FindCase{"CrossingFarAlongTheLine", "C", {{5000, 40, 0}, {5010, 60, 0}}, "XLINE"},
        FindCase{"CrossingWhereBothPass", "C", {{190, 40, 0}, {210, 60, 0}}, "XLINE RAY"},
        FindCase{"CrossingBesideThemFindsNothing", "C", {{5000, 60, 0}, {5010, 70, 0}}, ""},
        FindCase{
            "PolygonCrossingFarUpTheRay", "CP", {{190, 1e4, 0}, {210, 1e4, 0}, {200, 1e4 + 20, 0}}, "RAY"},
        FindCase{"FenceThroughTheLine", "F", {{3000, 0, 0}, {3000, 100, 0}}, "XLINE"},
        FindCase{"WindowAroundThePlanHoldsNeither", "W", {{-1000, -1000, 0}, {1000, 1000, 0}}, "LWPOLYLINE"},
        FindCase{"WindowPolygonAroundTheRaysStart", "WP", {{150, -50, 0}, {250, -50, 0}, {250, 50, 0}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstructionLinesDxfTest, MovingEverythingCarriesThem) {
    runTransforming("MOVE\nC\n-10,-10\n210,90\n\n0,0\n30,100\n");
    EXPECT_EQ(foundKinds("P", {{1e6, 150, 0}}), "XLINE");
    EXPECT_EQ(foundKinds("P", {{1e6, 50, 0}}), "");
    EXPECT_EQ(foundKinds("P", {{230, 1e5, 0}}), "RAY");
    EXPECT_EQ(foundKinds("P", {{230, 50, 0}}), "");
    EXPECT_EQ(foundKinds("C", {{5000, 140, 0}, {5010, 160, 0}}), "XLINE");
}

TEST_F(ConstructionLinesDxfTest, ZoomExtentsShowsThePlanNotInfinity) {
    ASSERT_EQ(zoomExtents(), Status::Ok);
    const ViewState view = DocumentViews::instance().currentView();
    EXPECT_NEAR(view.center.x, 50, 1e-9);
    EXPECT_NEAR(view.center.y, 40, 1e-9);
    EXPECT_TRUE(std::isfinite(view.height) && view.height >= 80 && view.height < 200) << view.height;
}

// PLOT of the plan's window to a PDF (A4 landscape, fitted and centred: 262.5 by 210 millimetres
// from 17.25 millimetres in), read back by an independent renderer (poppler's pdftoppm) at 2
// pixels a millimetre: the line runs from edge to edge of the window and no further.
TEST_F(ConstructionLinesDxfTest, APlotDrawsTheLineAcrossTheWholeWindow) {
    if (!testsupport::hasPdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    run("PLOT\nY\n\n\n\n\n\n\n\n0,0\n100,80\n\nC\nN\n\n\nY\nplan\nN\nY\n");
    const std::optional<gfx::Image> image = testsupport::pdfPageImage(folder / "plan.pdf", 50.8);
    ASSERT_TRUE(image);
    ASSERT_GE(image->width, 594);
    ASSERT_GE(image->height, 420);
    // The line at y 50 runs 30 units of 80 down the window's 420 pixel rows.
    const int row = 158;
    const auto red = [&](int x) {
        for (int y = row - 3; y <= row + 3; ++y) {
            const gfx::Rgb& c = image->at(x, y);
            if (c.red - std::max(c.green, c.blue) > 80)
                return true;
        }
        return false;
    };
    for (int x : {37, 40, 297, 554, 557})
        EXPECT_TRUE(red(x)) << "column " << x;
    for (int x : {0, 30, 563, 593})
        EXPECT_FALSE(red(x)) << "column " << x;
    // The ray, at x 200, lies off the window.
    EXPECT_EQ(testsupport::inksOf(*image).blue, 0);
}

} // namespace
