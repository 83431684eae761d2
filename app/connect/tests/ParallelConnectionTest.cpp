// kqconnbbbpl: the bundle of parallel connection lines from the blocks to one tray, and its shape
// dialog "配置" (d1, d2, r in section "BLKCONNLINE" of "KORVA.ini", a preview of two lines).

#include "ConnectFixture.h"

#include "app/connect/DLGDrawCFG.h"
#include "app/core/VossikResources.h"

#include "os/PrivateProfile.h"
#include "os/Resources.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/DeviceContext.h"
#include "ui/dialog/ModelessDialogs.h"
#include "ui/dialog/ScriptedUser.h"

#include <optional>
#include <string>

namespace {

using testsupport::ConnectHost;
using testsupport::DrawnLine;
using testsupport::installation;
using testsupport::kBoxBlock;
using Points = std::vector<geom::Point3d>;

constexpr const char* kSection = "BLKCONNLINE";

class ParallelConnection : public ConnectHost {
protected:
    void SetUp() override {
        ConnectHost::SetUp();
        os::deleteProfileSection(installation().settingsFile(), kSection);
    }
    static void storeShape(const char* d1, const char* d2, const char* r) {
        for (const auto& [key, value] : {std::pair{"MD1", d1}, {"MD2", d2}, {"MDR", r}})
            os::writeProfileString(installation().settingsFile(), kSection, key, value);
    }
    static std::optional<std::string> stored(const char* key) {
        return os::readProfileString(installation().settingsFile(), kSection, key);
    }
    static void expectLine(const DrawnLine& line, const Points& vertices) {
        ASSERT_EQ(line.vertices.size(), vertices.size());
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            EXPECT_NEAR(line.vertices[v].x, vertices[v].x, 1e-6) << v;
            EXPECT_NEAR(line.vertices[v].y, vertices[v].y, 1e-6) << v;
        }
        EXPECT_EQ(line.tag, "1");
    }
    // Three boxes one above the other beside the tray along y = 0, selected out of order.
    static std::string rowOfBoxes() {
        addTray({{-5000, 0, 0}, {10000, 0, 0}});
        const FCRefInfo near = placeTagged(kBoxBlock, {1000, 1000, 0});
        const FCRefInfo middle = placeTagged(kBoxBlock, {1000, 2000, 0});
        const FCRefInfo far = placeTagged(kBoxBlock, {1000, 3000, 0});
        return pick(far.id) + pick(near.id) + pick(middle.id) + "\n";
    }
};

// The bundle from the three boxes: the shape stored, what the user types into the dialog while the
// direction is asked, the direction and the lines drawn.
struct BundleCase {
    const char* name;
    const char* storedD1;
    const char* typed;
    const char* direction;
    double r;
    std::vector<Points> lines;
};

class Bundle : public ParallelConnection, public ::testing::WithParamInterface<BundleCase> {};

TEST_P(Bundle, LeavesSidewaysAndBendsOneSpacingApart) {
    const std::string r = std::to_string(static_cast<int>(GetParam().r));
    storeShape(GetParam().storedD1, "300", r.c_str());
    run("kqconnbbbpl", rowOfBoxes() + GetParam().typed + GetParam().direction + "\n");
    const std::vector<DrawnLine> lines = connectionLines();
    ASSERT_EQ(lines.size(), GetParam().lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        expectLine(lines[k], GetParam().lines[k]);
        EXPECT_EQ(lines[k].rounded, GetParam().r > 0);
        if (lines[k].rounded) {
            EXPECT_DOUBLE_EQ(lines[k].setback, GetParam().r);
        }
    }
    EXPECT_NE(transcript().find("\n指定绘制线方向:"), std::string::npos);
    EXPECT_EQ(stored("MD1"), "500.00");
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(Directions, Bundle,
                         ::testing::Values(
                             // East of the way from the nearest box down to the tray: the lines leave the
                             // right sides, with d1 as typed while the direction was asked.
                             BundleCase{"EastWithD1Typed",
                                        "900",
                                        "@dlg 215 text 500\n",
                                        "5000,1050",
                                        0,
                                        {{{1200, 1050, 0}, {1700, 1050, 0}, {1700, 0, 0}},
                                         {{1200, 2050, 0}, {2000, 2050, 0}, {2000, 0, 0}},
                                         {{1200, 3050, 0}, {2300, 3050, 0}, {2300, 0, 0}}}},
                             // West of it they leave the left sides; the first bend lies d1 + r out.
                             BundleCase{"WestRounded",
                                        "500",
                                        "",
                                        "0,1050",
                                        100,
                                        {{{1000, 1050, 0}, {400, 1050, 0}, {400, 0, 0}},
                                         {{1000, 2050, 0}, {100, 2050, 0}, {100, 0, 0}},
                                         {{1000, 3050, 0}, {-200, 3050, 0}, {-200, 0, 0}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParallelConnection, TheSideFacingTheTrayIsFoundAcrossTheZeroAngle) {
    storeShape("500", "300", "0");
    // The tray runs almost north; from the box's centre (100, 50) its nearest point lies a little
    // south of east, at about 357 degrees, so the right side faces it and the line leaves the top.
    addTray({{1000, -5000, 0}, {1500, 5000, 0}});
    const FCRefInfo box = placeTagged(kBoxBlock, {0, 0, 0});
    run("kqconnbbbpl", pick(box.id) + "\n1250,5000\n");
    const std::vector<DrawnLine> lines = connectionLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].vertices.size(), 3u);
    EXPECT_NEAR(lines[0].vertices[0].x, 100, 1e-6);
    EXPECT_NEAR(lines[0].vertices[0].y, 100, 1e-6);
}

// Without a direction, or without a tray point, nothing is drawn and the shape is stored.
struct NothingDrawnCase {
    const char* name;
    const char* direction;
    geom::Point3d trayFrom;
    geom::Point3d trayTo;
};

class NothingDrawn : public ParallelConnection, public ::testing::WithParamInterface<NothingDrawnCase> {};

TEST_P(NothingDrawn, StoresTheShapeWithTwoDecimals) {
    addTray({GetParam().trayFrom, GetParam().trayTo});
    const FCRefInfo box = placeTagged(kBoxBlock, {0, 0, 0});
    run("kqconnbbbpl", pick(box.id) + "\n" + GetParam().direction);
    EXPECT_TRUE(connectionLines().empty());
    EXPECT_EQ(stored("MD1"), "500.00");
    EXPECT_EQ(stored("MD2"), "300.00");
    EXPECT_EQ(stored("MDR"), "0.00");
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingDrawn,
    ::testing::Values(NothingDrawnCase{"Cancelled", "*cancel*\n", {0, -500, 0}, {5000, -500, 0}},
                      // Every tray point lies beyond the searches' start value.
                      NothingDrawnCase{"NoTrayPoint", "0,0\n", {0, 2e9, 0}, {5000, 2e9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class ShapeDialog : public ParallelConnection {
protected:
    void SetUp() override {
        ParallelConnection::SetUp();
        resources.emplace(VossikResourcesWith(DLGDrawCFG::kTemplateId, &drawConfigDialogTemplate));
    }
    void TearDown() override {
        resources.reset();
        ParallelConnection::TearDown();
    }
    // The dialog as the command shows it.
    static void show(DLGDrawCFG& dialog) {
        ASSERT_TRUE(dialog.createModeless());
        dialog.showWindow(true);
    }
    static void type(DLGDrawCFG& dialog, int control, const char* text) {
        ASSERT_TRUE(dialog.performUserAction(ui::dialogAction(std::to_string(control), "text", text)));
    }
    std::optional<os::ResourceScope> resources;
};

TEST_F(ShapeDialog, ShowsTheStoredShapeWithoutDecimalsAndStoresWhatWasTypedWithTwo) {
    storeShape("512.6", "300", "");
    {
        DLGDrawCFG dialog;
        // A missing value is written back with its default as the dialog reads it.
        EXPECT_EQ(stored("MDR"), "0");
        show(dialog);
        EXPECT_EQ(dialog.dlgItemText(DLGDrawCFG::kFirstLength), "513");
        EXPECT_EQ(dialog.dlgItemText(DLGDrawCFG::kSpacing), "300");
        EXPECT_EQ(dialog.dlgItemText(DLGDrawCFG::kRadius), "0");
        ui::clearWindowDrawing(dialog);
        type(dialog, DLGDrawCFG::kFirstLength, "480.256");
        EXPECT_DOUBLE_EQ(dialog.d1, 480.256);
        EXPECT_FALSE(ui::windowDrawing(dialog).empty()) << "the preview is painted again";
    }
    EXPECT_EQ(stored("MD1"), "480.26");
    EXPECT_EQ(stored("MD2"), "300.00");
    EXPECT_EQ(stored("MDR"), "0.00");
}

TEST_F(ShapeDialog, KeepsTheFocusWhileTheCursorIsOverItElseTakesTheEditsValues) {
    DLGDrawCFG dialog;
    show(dialog);
    const ui::Rect window = dialog.windowRect();
    dialog.d1 = 1;
    ui::setCursorPos({window.left + 5, window.top + 5});
    EXPECT_EQ(dialog.sendMessage(ui::WmKeepFocus), 1);
    EXPECT_EQ(dialog.d1, 1);
    ui::setCursorPos({window.right + 5, window.top + 5});
    EXPECT_EQ(dialog.sendMessage(ui::WmKeepFocus), 0);
    EXPECT_EQ(dialog.d1, 500);
}

// The preview's pictures as the dialog paints itself.
struct PreviewCase {
    const char* name;
    const char* d1;
    const char* d2;
    const char* r;
    // The two lines' corners (before and after the arc), the dimension lines' ends, the labels.
    int e, f, h;
};

class Preview : public ShapeDialog, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Preview, DrawsTwoLinesAndTheirDimensionsOnBlack) {
    DLGDrawCFG dialog;
    show(dialog);
    type(dialog, DLGDrawCFG::kFirstLength, GetParam().d1);
    type(dialog, DLGDrawCFG::kSpacing, GetParam().d2);
    type(dialog, DLGDrawCFG::kRadius, GetParam().r);
    ui::clearWindowDrawing(dialog);
    dialog.invalidate();
    dialog.updateWindow();
    const std::vector<ui::DrawOp>& drawn = ui::windowDrawing(dialog);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].kind, ui::DrawKind::FillRect);
    EXPECT_EQ(drawn[0].rect, (ui::Rect{0, 0, 150, 100}));
    EXPECT_EQ(drawn[0].color, ui::rgb(0, 0, 0));
    const int e = GetParam().e, f = GetParam().f, h = GetParam().h;
    if (e < 0) {
        EXPECT_EQ(drawn.size(), 1u) << "only black";
        return;
    }
    ASSERT_EQ(drawn.size(), 7u);
    for (const auto& [op, y, bend] : {std::tuple{drawn[1], 33, e}, {drawn[2], 66, e + h}}) {
        EXPECT_EQ(op.kind, ui::DrawKind::Polyline);
        EXPECT_EQ(op.pen, (ui::Pen{ui::PsSolid, 2, ui::rgb(255, 255, 255)}));
        ASSERT_GE(op.points.size(), 3u);
        EXPECT_EQ(op.points.front(), (ui::Point{0, y}));
        EXPECT_EQ(op.points[1], (ui::Point{bend, y}));
        EXPECT_EQ(op.points[op.points.size() - 2], (ui::Point{bend + f, y - f}));
        EXPECT_EQ(op.points.back(), (ui::Point{bend + f, 0}));
    }
    const ui::Pen magenta{ui::PsSolid, 2, ui::rgb(255, 0, 255)};
    EXPECT_EQ(drawn[3].kind, ui::DrawKind::Line);
    EXPECT_EQ(drawn[3].pen, magenta);
    EXPECT_EQ(drawn[3].points, (std::vector<ui::Point>{{0, 16}, {e, 16}}));
    EXPECT_EQ(drawn[4].text, "d1");
    EXPECT_EQ(drawn[4].origin, (ui::Point{e / 2 - 2, 4}));
    EXPECT_EQ(drawn[4].font.face, "宋体");
    EXPECT_EQ(drawn[5].points, (std::vector<ui::Point>{{e + f, 16}, {e + f + h, 16}}));
    EXPECT_EQ(drawn[6].text, "d2");
    EXPECT_EQ(drawn[6].origin, (ui::Point{e + f + h / 2 - 2, 4}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Preview,
                         ::testing::Values(PreviewCase{"SharpCorners", "600", "300", "0", 75, 0, 37},
                                           PreviewCase{"RoundedBends", "500", "300", "100", 62, 12, 37},
                                           PreviewCase{"NothingToScale", "0", "0", "0", -1, 0, 0},
                                           PreviewCase{"NegativeTotal", "-900", "300", "0", -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
