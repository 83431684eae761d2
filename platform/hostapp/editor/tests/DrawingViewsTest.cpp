// Each document's drawing view and the mapping between its pixels and drawing points, which follows
// the view's centre and height (zooming), at two zooms.
#include "EditorTestSupport.h"

#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/ViewZoom.h"
#include "ui/frame/MainFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;

// Equal zoom corners mean no zoom: the case uses the view a new drawing starts with.
struct PixelCase {
    const char* name;
    geom::Point3d zoomFrom, zoomTo; // the window zoomed to; equal corners: the view of a new drawing
    geom::Point3d world;
    ui::Point pixel;
};

class PixelMapping : public testsupport::EditorTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    // Needs a document: with none, worldToPixel fails, as DrawingViewTest checks.
    void SetUp() override {
        EditorTest::SetUp();
        DocumentManager::instance().newDocument();
    }
};

TEST_P(PixelMapping, TakesPointsToPixelsAndBack) {
    const PixelCase& c = GetParam();
    // Zooms only when the window is a real rectangle.
    if (c.zoomFrom != c.zoomTo) {
        ASSERT_EQ(zoomWindow(c.zoomFrom, c.zoomTo), Status::Ok);
    }
    ui::Point pixel;
    // The pixel must match exactly; the way back is checked to 1e-9 in x and y.
    ASSERT_TRUE(worldToPixel(c.world, pixel));
    EXPECT_EQ(pixel, c.pixel);
    geom::Point3d world;
    ASSERT_TRUE(pixelToWorld(c.pixel, world));
    EXPECT_NEAR(world.x, c.world.x, 1e-9);
    EXPECT_NEAR(world.y, c.world.y, 1e-9);
}

// A new drawing shows (0,0)-(12,9) at its middle: 900 pixel rows for 9 units, 0.01 a pixel. Zoomed
// to (0,0)-(1600,900), a pixel is a unit.
INSTANTIATE_TEST_SUITE_P(
    DrawingView, PixelMapping,
    ::testing::Values(PixelCase{"NewDrawingCentre", {}, {}, {6, 4.5, 0}, {800, 450}},
                      PixelCase{"NewDrawingOrigin", {}, {}, {0, 0, 0}, {200, 900}},
                      PixelCase{"NewDrawingAbove", {}, {}, {10, 20, 0}, {1200, -1100}},
                      PixelCase{"ZoomedOrigin", {0, 0, 0}, {1600, 900, 0}, {0, 0, 0}, {0, 900}},
                      PixelCase{"ZoomedCorner", {0, 0, 0}, {1600, 900, 0}, {1600, 900, 0}, {1600, 0}},
                      PixelCase{"ZoomedInside", {0, 0, 0}, {1600, 900, 0}, {100, 800, 0}, {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// (6.004,4.496) is 0.4 pixel right of and 0.4 pixel below the centre (0.004/0.01). Both round to
// the centre pixel (800,450).
TEST_F(PixelMapping, APointBetweenPixelsGoesToTheNearest) {
    ui::Point pixel;
    ASSERT_TRUE(worldToPixel({6.004, 4.496, 0}, pixel));
    EXPECT_EQ(pixel, (ui::Point{800, 450}));
}

using DrawingViewTest = testsupport::EditorTest;

TEST_F(DrawingViewTest, EachDocumentHasAViewWindowOfTheScreensSize) {
    // Before any document there is no view, and mapping fails.
    EXPECT_EQ(currentDrawingView(), nullptr);
    ui::Point pixel;
    EXPECT_FALSE(worldToPixel({}, pixel));
    DocumentManager& documents = DocumentManager::instance();
    Document* first = documents.newDocument();
    ui::Window* firstView = currentDrawingView();
    ASSERT_NE(firstView, nullptr);
    EXPECT_TRUE(isDrawingView(firstView));
    EXPECT_FALSE(isDrawingView(&ui::mainFrame()));
    EXPECT_EQ(firstView->parent(), &ui::mainFrame());
    // The 1600x900 client area is the size the pixel cases assume.
    EXPECT_EQ(firstView->clientRect(), (ui::Rect{0, 0, 1600, 900}));
    documents.newDocument();
    ui::Window* secondView = currentDrawingView();
    EXPECT_NE(secondView, firstView);
    ASSERT_EQ(documents.closeDocument(first), Status::Ok);
    // Closing a document removes its view, and the remaining document's view becomes current.
    EXPECT_FALSE(isDrawingView(firstView)) << "the view goes with its document";
    EXPECT_EQ(currentDrawingView(), secondView);
}

} // namespace
