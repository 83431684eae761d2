// The graphics system of previews: a camera's matrices after orbit, roll, zoom and dolly, and a
// view of a block rendered over its device's background.

#include "hostapp/display/GraphicsSystem.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "gfx/PngFile.h"
#include "os/Files.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace gfx;
using geom::Point3d;
using geom::Vector3d;

// Pi radians, so kHalfTurn / 2 is a quarter turn, the angle used by the orbit and roll cases.
constexpr double kHalfTurn = std::numbers::pi;

// Each coordinate is compared within 1e-9, so rounding from trigonometry in the camera moves does
// not fail exact expected values.
void expectNear(const Point3d& actual, const Point3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}
// Vectors are compared by reusing the point overload on their components.
void expectNear(const Vector3d& actual, const Vector3d& expected) {
    expectNear(Point3d{actual.x, actual.y, actual.z}, Point3d{expected.x, expected.y, expected.z});
}

// A plan view of the point (20, 15) with a field of 40 x 30.
Camera planCamera() {
    Camera camera;
    // The camera sits one unit above the target on z, looking down with +y as up, over a field 40
    // wide and 30 high.
    camera.setView({20, 15, 1}, {20, 15, 0}, {0, 1, 0}, 40, 30, true);
    return camera;
}

TEST(CameraTest, APlanViewLooksDownWithTheTargetAtTheDevicesCentre) {
    const Camera camera = planCamera();
    // With a plan view, the target maps to the eye's origin, and any offset from it carries over
    // unchanged: (21, 17, 3) minus (20, 15, 0) gives (1, 2, 3).
    expectNear(Point3d{20, 15, 0}.transformedBy(camera.viewingMatrix()), {0, 0, 0});
    expectNear(Point3d{21, 17, 3}.transformedBy(camera.viewingMatrix()), {1, 2, 3});
    // 200 x 100 pixels: the field's height limits the scale to 100 / 30 pixels a unit; y runs down.
    const geom::Matrix3d device = camera.worldToDeviceMatrix(200, 100);
    // The width would allow 200 / 40 = 5 pixels per unit, but the height allows only 100 / 30, so
    // the smaller scale is used. The target lands at the device centre (100, 50). A point 15 units
    // up moves 50 pixels up to y 0, and a point 3 units right moves 10 pixels right to x 110.
    expectNear(Point3d{20, 15, 0}.transformedBy(device), {100, 50, 0});
    expectNear(Point3d{20, 30, 0}.transformedBy(device), {100, 0, 0});
    expectNear(Point3d{23, 15, 0}.transformedBy(device), {110, 50, 0});
}

TEST(CameraTest, OrbitRollZoomAndDollyMoveTheCameraAsTheirAxesSay) {
    struct Case {
        const char* what;
        void (*move)(Camera&);
        Point3d position;
        Point3d target;
        Vector3d up;
        double fieldWidth;
    };
    // Each case applies one move to a fresh plan camera. A quarter orbit about up carries the eye
    // offset (0, 0, 1) to (1, 0, 0). A quarter orbit about x carries it to (0, -1, 0) and tilts up
    // to +z. A roll turns up to (-1, 0, 0). zoom(2) halves the field width, and zoom(0) is
    // expected to leave it alone.
    const Case cases[] = {
        {"orbit about up",
         [](Camera& c) { c.orbit(kHalfTurn / 2, 0); },
         {21, 15, 0},
         {20, 15, 0},
         {0, 1, 0},
         40},
        {"orbit about x",
         [](Camera& c) { c.orbit(0, kHalfTurn / 2); },
         {20, 14, 0},
         {20, 15, 0},
         {0, 0, 1},
         40},
        {"roll", [](Camera& c) { c.roll(kHalfTurn / 2); }, {20, 15, 1}, {20, 15, 0}, {-1, 0, 0}, 40},
        {"zoom", [](Camera& c) { c.zoom(2); }, {20, 15, 1}, {20, 15, 0}, {0, 1, 0}, 20},
        {"zoom by nothing", [](Camera& c) { c.zoom(0); }, {20, 15, 1}, {20, 15, 0}, {0, 1, 0}, 40},
        {"dolly",
         [](Camera& c) {
             // A dolly moves the position and the target by the same offset, so the view direction
             // stays the same.
             c.dolly({1, 2, 0});
         },
         {21, 17, 1},
         {21, 17, 0},
         {0, 1, 0},
         40},
    };
    // SCOPED_TRACE tags any failure inside the loop with the case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera camera = planCamera();
        c.move(camera);
        expectNear(camera.position(), c.position);
        expectNear(camera.target(), c.target);
        // Up is normalised before comparing, so only its direction is checked.
        expectNear(camera.upVector().normal(), c.up);
        EXPECT_DOUBLE_EQ(camera.fieldWidth(), c.fieldWidth);
        // The viewing matrix follows: the camera sits on the eye's z axis, up is the eye's y.
        expectNear(camera.position().transformedBy(camera.viewingMatrix()), {0, 0, 1});
        expectNear(c.up.transformedBy(camera.viewingMatrix()), {0, 1, 0});
    }
}

// The two sequences wrap an up-orbit of +0.4 and then -0.4 in the same roll and x-orbit, so the
// second undoes the first. Checking the midpoint against the start shows the first sequence really
// moved the camera.
TEST(CameraTest, AnOrbitThereAndBackIsNoMove) {
    Camera camera = planCamera();
    camera.roll(0.3);
    camera.orbit(0, 0.7);
    camera.orbit(0.4, 0);
    camera.orbit(0, -0.7);
    camera.roll(-0.3);
    const Point3d moved = camera.position();
    camera.roll(0.3);
    camera.orbit(0, 0.7);
    camera.orbit(-0.4, 0);
    camera.orbit(0, -0.7);
    camera.roll(-0.3);
    expectNear(camera.position(), {20, 15, 1});
    EXPECT_GT(moved.distanceTo({20, 15, 1}), 0.1);
}

// The fixture builds block "B" holding one red line from (0, 0) to (40, 30), the diagonal of the
// 40 by 30 field the test views.
class PreviewViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        cad::ObjectPtr<cad::SymbolTable> table(db.blockTableId(), cad::OpenMode::ForWrite);
        auto* record = new cad::BlockTableRecord;
        record->setName("B");
        // add fills `block` with the new record's id, which the test later hands to the view.
        ASSERT_EQ(table->add(record, block), cad::Status::Ok);
        auto* line = new cad::Line({0, 0, 0}, {40, 30, 0});
        line->setColorIndex(1);
        ASSERT_EQ(record->appendEntity(line), cad::Status::Ok);
        line->close();
        record->close();
    }
    testsupport::TempFolder folder;
    cad::Database db;
    cad::ObjectId block;
};

TEST_F(PreviewViewTest, ABlockOfOneRedLinePreviewsAsAPngWithRedOnlyOnTheLine) {
    GraphicsManager& manager = *graphicsManager();
    Device* device = manager.createDevice(100, 80);
    View* view = manager.factory().createView();
    Model* model = manager.createModel();
    device->add(view);
    device->setBackground({212, 208, 200});
    view->add(block, model);
    view->camera().setView({20, 15, 1}, {20, 15, 0}, {0, 1, 0}, 40, 30, true);
    // The viewport bounds are inclusive pixel indices, so a 100 by 80 device reports 99 and 79.
    EXPECT_EQ(view->viewport().maxX, 99);
    EXPECT_EQ(view->viewport().maxY, 79);

    const std::string path = folder.file("b.png");
    ASSERT_TRUE(view->renderToPng(path));
    std::string bytes;
    ASSERT_TRUE(os::readFile(path, bytes));
    const auto image = readPng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 100);
    ASSERT_EQ(image->height, 80);
    // 2.5 pixels a unit: the line runs from (0, 77.5) to (100, 2.5), the field centred.
    const double x0 = 0, y0 = 77.5, dx = 100, dy = -75, length = std::hypot(dx, dy);
    int red = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgb& pixel = image->at(x, y);
            if (pixel == Rgb{212, 208, 200})
                continue;
            // The distance from a pixel's centre to the line is the cross product divided by the
            // line's length. Any pixel that is not background must lie within 2 pixels of the
            // line.
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            EXPECT_LT(std::abs(px * dy - py * dx) / length, 2) << x << "," << y;
            // Only strongly red pixels are counted. The line is about 125 pixels long, so a drawn
            // line clears 60 easily.
            red += pixel.red > 200 && pixel.green < 100 ? 1 : 0;
        }
    EXPECT_GT(red, 60);

    view->erase(model);
    const auto empty = view->render();
    // With the model erased, all 100 × 80 = 8000 pixels must be background.
    EXPECT_EQ(empty->pixels, std::vector<Rgb>(8000, Rgb{212, 208, 200}));
    EXPECT_TRUE(device->erase(view));
    // Once the view is removed from its device, render gives an empty result.
    EXPECT_FALSE(view->render());
    // The objects are released in the order view, model, device.
    manager.factory().deleteView(view);
    manager.destroyModel(model);
    manager.destroyDevice(device);
}

} // namespace
