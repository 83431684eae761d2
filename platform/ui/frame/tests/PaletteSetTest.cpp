// Palette sets and palettes: made, docked, shown and hidden, palettes laid out and switched, and the
// scripted user acting on the controls of a shown set (a bitmap button clicked and its tooltip
// read, a child dialog's button clicked), with the listing a script prints.
#include "ui/frame/PaletteSet.h"
#include "ui/frame/PaletteActions.h"

#include "shared/CommandLine.h"
#include "shared/HostServices.h"
#include "ui/controls/BitmapButton.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/MainFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ui::DockSide;
using ui::Palette;
using ui::PaletteSet;

// A palette that notes its sizes and the buttons clicked in it.
class NotingPalette : public Palette {
public:
    // `sizes` holds the palette's place in its parent after each WmSize; `clicked` holds the ids
    // from button-clicked commands, whose high word is the notification and whose low word is the
    // control id.
    std::vector<ui::Rect> sizes;
    std::vector<int> clicked;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmSize)
            sizes.push_back(parent()->screenToClient(windowRect()));
        if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked)
            clicked.push_back(static_cast<int>(ui::loWord(wParam)));
        return Palette::windowProc(message, wParam, lParam);
    }
};

// A dialog that notes the commands its controls send.
class NotingDialog : public ui::Dialog {
public:
    using Dialog::Dialog;
    // The id in the low word of each WmCommand sent to the dialog.
    std::vector<int> commands;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmCommand)
            commands.push_back(static_cast<int>(ui::loWord(wParam)));
        return Dialog::windowProc(message, wParam, lParam);
    }
};

// SetUp makes the set, 132 by 500, and creates both palettes in it without adding them; each test
// adds them itself, so the order of adding is its own.
class PaletteSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared::HostServices::instance().resetAll();
        ASSERT_TRUE(set.create("图块管理", 0x400080, {0, 0, 132, 500}));
        ASSERT_TRUE(first.create(set, "照明"));
        ASSERT_TRUE(second.create(set, "消防"));
    }
    void TearDown() override { shared::HostServices::instance().resetAll(); }

    // A bitmap button in the palette, as a module makes one.
    std::unique_ptr<ui::BitmapButton> buttonIn(Palette& palette, int id, const std::string& tip) {
        // The button is made without a window and then created as a 32 by 32 child of the palette
        // at 0,0; its bitmap is 2 by 1, white then black, with white as the transparent colour.
        // The caller owns the returned button and must keep it alive while it is acted on.
        auto button = std::make_unique<ui::BitmapButton>(ui::Window::Deferred{});
        button->create(&palette, {0, 0, 32, 32}, id, ui::WsChild | ui::WsVisible);
        button->setBitmap({2, 1, {gfx::Rgb{255, 255, 255}, gfx::Rgb{0, 0, 0}}}, ui::rgb(255, 255, 255));
        button->setTooltipText(tip);
        return button;
    }

    // Runs a scripted dialog action against the shown palette sets: no value when it was done, and
    // otherwise the text of the refusal.
    static std::optional<std::string> act(std::string control, std::string action, std::string value = {}) {
        return ui::performPaletteAction(
            ui::dialogAction(std::move(control), std::move(action), std::move(value)));
    }

    // Members are destroyed in reverse order, so the palettes go before the set that holds them.
    PaletteSet set;
    NotingPalette first, second;
};

TEST_F(PaletteSetTest, TheFirstPaletteAddedIsActiveAndFillsTheSet) {
    EXPECT_EQ(set.parent(), &ui::mainFrame());
    EXPECT_FALSE(set.isVisible()) << "a set shows when it is shown";
    // addPalette returns the new palette's index; adding the same palette again returns -1.
    EXPECT_EQ(set.addPalette(first), 0);
    EXPECT_EQ(set.addPalette(second), 1);
    EXPECT_EQ(set.addPalette(second), -1) << "added already";
    EXPECT_EQ(set.activePalette(), &first);
    // Showing the set shows only the active palette.
    set.showWindow(true);
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());

    // The active palette is resized to fill the set, here 200 by 600; a palette made active later
    // gets the same size.
    set.moveWindow({0, 0, 200, 600});
    EXPECT_EQ(first.sizes.back(), (ui::Rect{0, 0, 200, 600}));
    EXPECT_TRUE(set.setActivePalette(1));
    EXPECT_EQ(second.sizes.back(), (ui::Rect{0, 0, 200, 600}));
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible());
    // Index 2 is past the two palettes, so nothing changes.
    EXPECT_FALSE(set.setActivePalette(2));
}

struct DockCase {
    const char* name;
    // `rect` is compared in the main frame's client coordinates; the expected values imply a 1920
    // by 1080 client area.
    unsigned docking; // the docking style enabled, 0 for none
    DockSide side;
    bool docked;
    ui::Rect rect; // where the set stands afterwards, in the frame's client coordinates
};

class Docking : public PaletteSetTest, public ::testing::WithParamInterface<DockCase> {};

// The floating rectangle is set first, so the floating case has somewhere to go; a set that does
// not dock reports Floating.
TEST_P(Docking, PlacesTheSetAtItsSide) {
    const DockCase& c = GetParam();
    set.enableDocking(c.docking);
    set.setFloatingRect({30, 30, 99, 400});
    EXPECT_EQ(set.dockControlBar(c.side), c.docked);
    EXPECT_EQ(set.dockSide(), c.docked ? c.side : DockSide::Floating);
    EXPECT_EQ(ui::mainFrame().screenToClient(set.windowRect()), c.rect);
}

// Docked right, the set keeps its width of 132: 1920 - 132 = 1788. Docked at the bottom, it keeps
// its height of 500: 1080 - 500 = 580. With docking not enabled, the set stays at its created
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    PaletteSet, Docking,
    ::testing::Values(DockCase{"Right", 0x0F00, DockSide::Right, true, {1788, 0, 1920, 1080}},
                      DockCase{"Left", 0x5000, DockSide::Left, true, {0, 0, 132, 1080}},
                      DockCase{"Bottom", 0x5000, DockSide::Bottom, true, {0, 580, 1920, 1080}},
                      DockCase{"Floating", 1, DockSide::Floating, true, {30, 30, 99, 400}},
                      DockCase{"NotEnabled", 0, DockSide::Right, false, {0, 0, 132, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

// Restoring docks at the side given and marks the set as restored. Opacity starts fully opaque; 60
// is accepted, and 101 is refused without changing it.
TEST_F(PaletteSetTest, RestoringDocksAtTheDefaultSideAndOpacityStaysInItsRange) {
    set.enableDocking(0x0F00);
    EXPECT_FALSE(set.wasRestored());
    set.restoreControlBar(DockSide::Left);
    EXPECT_TRUE(set.wasRestored());
    EXPECT_EQ(set.dockSide(), DockSide::Left);
    EXPECT_EQ(set.opacity(), PaletteSet::kOpaque);
    EXPECT_TRUE(set.setOpacity(60));
    EXPECT_FALSE(set.setOpacity(101));
    EXPECT_EQ(set.opacity(), 60);
}

TEST_F(PaletteSetTest, AScriptClicksAButtonOfTheShownSetAndReadsItsTooltip) {
    const auto lamp = buttonIn(first, 20001, "吸顶灯");
    const auto alarm = buttonIn(second, 20002, "");
    set.addPalette(first);
    set.addPalette(second);
    // While the set is hidden, its palettes' controls cannot be found.
    EXPECT_EQ(act("20001", "click"),
              "the shown palettes cannot take click on control 20001: no dialog is open "
              "and no shown palette has that control")
        << "the set is hidden";
    set.showWindow(true);

    EXPECT_EQ(act("20001", "click"), std::nullopt);
    EXPECT_EQ(first.clicked, std::vector<int>{20001}) << "the button tells its parent";
    // The tooltip action prints "Tooltip: " and the button's tooltip to the command line.
    EXPECT_EQ(act("20001", "tooltip"), std::nullopt);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nTooltip: 吸顶灯");
    // The second palette's control is not reached while the first palette is active.
    EXPECT_EQ(act("20002", "click"),
              "the shown palettes cannot take click on control 20002: no dialog is open "
              "and no shown palette has that control")
        << "its palette is not active";
    // Makes the second palette active by passing the palette itself rather than its index.
    set.setActivePalette(second);
    EXPECT_EQ(act("20002", "click"), std::nullopt);
    EXPECT_EQ(second.clicked, std::vector<int>{20002});
    alarm->enableWindow(false);
    // Once the control is found but disabled, the refusal names the set instead of the shown
    // palettes.
    EXPECT_EQ(act("20002", "click"),
              "palette set \"图块管理\" cannot take click on control 20002: the control is disabled");
    EXPECT_EQ(act("20002", "select", "x"),
              "palette set \"图块管理\" cannot take select \"x\" on control 20002: the control is disabled");
    EXPECT_EQ(act("x", "wait", "10"), std::nullopt) << "waiting needs no control";
    // The refusals counted are the four above: hidden set, inactive palette, and the disabled
    // click and select.
    EXPECT_EQ(ui::rejectedUserActions().size(), 4u);
    EXPECT_EQ(lamp->transparentColor(), ui::rgb(255, 255, 255));
    EXPECT_TRUE(lamp->hasBitmap());
}

TEST_F(PaletteSetTest, APaletteHostsAChildDialogThatFillsItAsItIsResized) {
    // A child-style dialog with one button 242, whose parent is the first palette.
    NotingDialog dialog(ui::DialogTemplate{"",
                                           {0, 0, 100, 100},
                                           ui::WsChild,
                                           {{242, ui::kButtonKind, "线刷线", {0, 0, 60, 20}, ui::WsTabStop}}},
                        &first);
    ASSERT_TRUE(first.hostDialog(dialog));
    EXPECT_EQ(first.hostedDialog(), &dialog);
    set.addPalette(first);
    set.showWindow(true);
    EXPECT_TRUE(dialog.isVisible()) << "a hosted dialog shows with its palette";
    // The hosted dialog covers the palette exactly, and keeps doing so after the set, and with it
    // the palette, is resized.
    EXPECT_EQ(dialog.windowRect(), first.windowRect());
    set.moveWindow({0, 0, 200, 600});
    EXPECT_EQ(dialog.windowRect(), first.windowRect()) << "the dialog follows the palette's size";
    EXPECT_EQ(first.screenToClient(dialog.windowRect()), (ui::Rect{0, 0, 200, 600}));
    EXPECT_EQ(act("242", "click"), std::nullopt) << "the palette script form reaches its controls";
    EXPECT_EQ(dialog.commands, std::vector<int>{242});
    // Destroying the dialog clears the palette's hosted dialog; the later resize runs with no
    // hosted dialog left.
    dialog.destroyWindow();
    EXPECT_EQ(first.hostedDialog(), nullptr);
    set.moveWindow({0, 0, 150, 500});
}

TEST_F(PaletteSetTest, APaletteHostsOnlyADialogThatCanBeItsChild) {
    // A popup-style dialog cannot be a palette's child, so hosting fails and no window is made for
    // it.
    NotingDialog popup(ui::DialogTemplate{"", {0, 0, 100, 100}, ui::WsPopup, {}}, &first);
    EXPECT_FALSE(first.hostDialog(popup));
    EXPECT_FALSE(popup.hasWindow());
    // A palette that was never created has no window to be a parent; hosting fails for it too.
    ui::Palette windowless;
    NotingDialog child(ui::DialogTemplate{"", {0, 0, 100, 100}, ui::WsChild, {}}, &windowless);
    EXPECT_FALSE(windowless.hostDialog(child));
    EXPECT_FALSE(child.hasWindow());
    EXPECT_EQ(first.hostedDialog(), nullptr);
}

TEST_F(PaletteSetTest, TheListingShowsEachSetWithItsPalettesAndControls) {
    const auto lamp = buttonIn(first, 20001, "");
    const auto fan = buttonIn(first, 20002, "");
    set.addPalette(first);
    set.addPalette(second);
    // A child window of the set itself rather than of a palette; the listing shows it on the
    // "controls:" line.
    ui::Window label(&set, 1001);
    set.enableDocking(0x0F00);
    set.dockControlBar(DockSide::Right);
    set.showWindow(true);
    EXPECT_EQ(ui::paletteSetListing(), "palette set \"图块管理\": shown, docked right, opacity 100\n"
                                       "  palette \"照明\" active: 20001 20002\n"
                                       "  palette \"消防\":\n"
                                       "  controls: 1001\n");
}

// The "show" action prints to the transcript: "*" lists every shown set with its palettes and
// their controls, and a control id lists only that control.
TEST_F(PaletteSetTest, TheUserLooksAtTheShownSetsOrAtOneControlOfThem) {
    const auto lamp = buttonIn(first, 20001, "吸顶灯");
    const auto alarm = buttonIn(second, 20002, "");
    set.addPalette(first);
    set.addPalette(second);
    // With no set shown, only the opening and closing markers are printed.
    EXPECT_EQ(act("*", "show"), std::nullopt) << "with nothing shown the listing is empty";
    set.showWindow(true);
    EXPECT_EQ(act("*", "show"), std::nullopt);
    // A control of a palette that is not active is listed, as its palette is, hidden.
    EXPECT_EQ(act("20002", "show"), std::nullopt);
    EXPECT_EQ(act("20002", "SHOW"), std::nullopt)
        << "an action is named without regard to case, as on a dialog";
    EXPECT_EQ(
        act("20003", "show"),
        "the shown palettes cannot take show on control 20003: no dialog is open and no shown palette has "
        "that control");
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[palette sets]\n[end palette sets]"
              "\n[palette sets]\n0 palette set \"图块管理\", at 0,0 size 132x500\n"
              "  0 palette \"照明\", active, at 0,0 size 132x500\n"
              "    20001 bitmap button \"\", tooltip \"吸顶灯\", at 0,0 size 32x32\n"
              "  0 palette \"消防\", hidden, at 0,0 size 132x500\n"
              "    20002 bitmap button \"\", at 0,0 size 32x32\n[end palette sets]"
              "\n[palette sets]\n20002 bitmap button \"\", at 0,0 size 32x32\n[end palette sets]"
              "\n[palette sets]\n20002 bitmap button \"\", at 0,0 size 32x32\n[end palette sets]");
}

// clickPaletteTab finds a shown set by its text and a palette by its text; the tab click makes
// that palette active, so its controls can then be reached.
TEST_F(PaletteSetTest, AClickOnAPaletteTabMakesItActiveSoItsControlsAreReached) {
    const auto fan = buttonIn(second, 20002, "");
    set.addPalette(first);
    set.addPalette(second);
    EXPECT_EQ(ui::clickPaletteTab("图块管理", "消防"), "no shown palette set is named \"图块管理\"");
    set.showWindow(true);
    // The second palette is not active yet, so its button is refused.
    EXPECT_NE(act("20002", "click"), std::nullopt);
    EXPECT_EQ(ui::clickPaletteTab("图块管理", "弱电"),
              "the palette set \"图块管理\" has no palette \"弱电\"");
    EXPECT_EQ(ui::clickPaletteTab("图块管理", "消防"), std::nullopt);
    EXPECT_EQ(set.activePalette(), &second);
    EXPECT_EQ(act("20002", "click"), std::nullopt);
}

// Each existing set is listed as "text @ address" under the "palette sets" key.
TEST_F(PaletteSetTest, TheSnapshotListsTheSetsThatExist) {
    const shared::ServiceSnapshot snapshot = shared::HostServices::instance().snapshot();
    ASSERT_EQ(snapshot.count("palette sets"), 1u);
    EXPECT_EQ(snapshot.at("palette sets"),
              std::vector<std::string>{"图块管理 @ " + shared::snapshotAddress(&set)});
}

} // namespace
