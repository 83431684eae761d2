// Dialog bars: made from a module's dialog description, docked at the top of the host's main frame
// one below the other, laid out again as the frame is resized and as a bar is shown or hidden,
// reflecting their controls' notifications back to them, and reached by the scripted user's
// `(bar BAR CONTROL ACTION VALUE)`.
#include "ui/frame/DialogBar.h"

#include "os/Resources.h"
#include "shared/HostServices.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PaletteActions.h"

#include <gtest/gtest.h>

namespace {

using ui::DialogBar;

// A control that notes the mouse presses and the reflected notifications it gets.
class NotingControl : public ui::Window {
public:
    // The tests give this control its window later, with create, as a child of a dialog bar.
    NotingControl() : Window(Deferred{}) {}
    std::vector<ui::Point> presses;
    std::vector<int> reflected;

    // Sends WmNotify to the parent with a header naming this control, its id and the code; a
    // dialog bar is expected to send it back as WmReflectNotify, which windowProc notes in
    // `reflected`.
    void notifyParent(int code) {
        ui::NotifyHeader header{this, id(), code};
        parent()->sendMessage(ui::WmNotify, static_cast<ui::WParam>(id()), ui::toLParam(&header));
    }

protected:
    // Notes the presses and the reflected codes, then passes every message to the base so its
    // default handling still runs.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmLButtonDown)
            presses.push_back(ui::pointFromLParam(lParam));
        if (message == ui::WmReflectNotify)
            reflected.push_back(ui::fromLParam<ui::NotifyHeader>(lParam)->code);
        return Window::windowProc(message, wParam, lParam);
    }
};

// SetUp clears the host services and registers two descriptions in the test module: 200, 186 by 11
// with one static control 1005, and 201, 100 by 30 with no controls.
class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared::HostServices::instance().resetAll();
        ui::addDialogResource(
            module, 200,
            {"", {0, 0, 186, 11}, ui::WsChild, {{1005, ui::kStaticKind, "说明", {0, 0, 40, 11}}}});
        ui::addDialogResource(module, 201, {"", {0, 0, 100, 30}, ui::WsChild, {}});
    }
    // The first test resizes the main frame to 800 by 600; moving it back to the desktop's
    // rectangle keeps the widths that later tests read from the frame right.
    void TearDown() override {
        ui::mainFrame().moveWindow(ui::desktopWindow().windowRect());
        shared::HostServices::instance().resetAll();
    }

    // The ResourceScope makes the description id be looked up in the test module; the bar has no
    // parent given, docks at the top and has a bottom border.
    bool create(DialogBar& bar, int templateId, int id) {
        const os::ResourceScope scope(module);
        return bar.create(nullptr, templateId,
                          ui::WsChild | ui::WsVisible | ui::CbrsAlignTop | ui::CbrsBorderBottom, id);
    }
    // A window's place in its parent's client coordinates, where the docked bars are compared.
    static ui::Rect placeOf(const ui::Window& window) {
        return window.parent()->screenToClient(window.windowRect());
    }

    os::ResourceModule& module = os::resourceModule("DialogBarTest.arx");
};

TEST_F(DialogBarTest, BarsDockAtTheTopOneBelowTheOtherAndFollowTheFrame) {
    DialogBar first, second;
    ASSERT_TRUE(create(first, 200, 1001));
    ASSERT_TRUE(create(second, 201, 1002));
    const int width = ui::mainFrame().clientRect().width();
    EXPECT_EQ(placeOf(first), (ui::Rect{0, 0, width, 11}));
    // The second bar starts where the first ends: 0 + 11 = 11, and it is 30 high, so its bottom is
    // 41.
    EXPECT_EQ(placeOf(second), (ui::Rect{0, 11, width, 41}));
    // Only the docking bits stay in the bar style; the window style bits passed to create are not
    // among them.
    EXPECT_EQ(first.barStyle(), unsigned{ui::CbrsAlignTop | ui::CbrsBorderBottom});
    ASSERT_NE(first.child(1005), nullptr) << "the description's controls are made";
    EXPECT_EQ(first.child(1005)->text(), "说明");

    ui::showControlBar(first, false, false);
    EXPECT_EQ(placeOf(second), (ui::Rect{0, 0, width, 30})) << "a hidden bar takes no room";
    ui::showControlBar(first, true, false);
    ui::mainFrame().moveWindow({0, 0, 800, 600});
    EXPECT_EQ(placeOf(first), (ui::Rect{0, 0, 800, 11}));
    EXPECT_EQ(placeOf(second), (ui::Rect{0, 11, 800, 41}));

    // Creating from description 299, which the module does not have, fails.
    DialogBar missing;
    EXPECT_FALSE(create(missing, 299, 1003)) << "no such description";
}

TEST_F(DialogBarTest, NotificationsOfItsControlsAreReflectedBackToThem) {
    DialogBar bar;
    ASSERT_TRUE(create(bar, 200, 1001));
    NotingControl control;
    // The control becomes a child of the bar with id 1002, so its notifications go to the bar.
    ASSERT_TRUE(control.create(&bar, {0, 0, 100, 11}, 1002, ui::WsChild | ui::WsVisible));
    control.notifyParent(3);
    EXPECT_EQ(control.reflected, std::vector<int>{3});
}

TEST_F(DialogBarTest, TheScriptedUserActsOnTheControlsOfAShownBar) {
    DialogBar bar;
    ASSERT_TRUE(create(bar, 200, 1001));
    NotingControl control;
    ASSERT_TRUE(control.create(&bar, {50, 0, 150, 11}, 1002, ui::WsChild | ui::WsVisible));
    // Builds the `(bar BAR CONTROL ACTION VALUE)` directive from the four strings;
    // performBarAction returns no value when the action was done, and otherwise the reason it was
    // refused.
    const auto act = [](std::string barId, std::string controlId, std::string action, std::string value) {
        shared::InputItem item{shared::InputKind::Directive,
                               "bar",
                               {std::move(barId), std::move(controlId), std::move(action), std::move(value)},
                               shared::Directive::Bar,
                               0};
        return ui::performBarAction(item);
    };
    // The value "60,8" reaches the control's WmLButtonDown as the point 60,8.
    EXPECT_EQ(act("1001", "1002", "lbuttondown", "60,8"), std::nullopt);
    EXPECT_EQ(control.presses, (std::vector<ui::Point>{{60, 8}}));

    EXPECT_EQ(act("1001", "1009", "lbuttondown", "1,1"),
              "dialog bar 1001 cannot take lbuttondown \"1,1\" on control 1009: no such control");
    EXPECT_EQ(act("1003", "1002", "lbuttondown", "1,1"),
              "dialog bar 1003 cannot take lbuttondown \"1,1\" on control 1002: no such bar is shown");
    // A hidden bar is refused the same way as a bar id that does not exist.
    ui::showControlBar(bar, false, false);
    EXPECT_EQ(act("1001", "1002", "lbuttondown", "1,1"),
              "dialog bar 1001 cannot take lbuttondown \"1,1\" on control 1002: no such bar is shown");
    // Of the four actions only the first reached the control; the other three are each counted as
    // a rejected user action.
    EXPECT_EQ(control.presses.size(), 1u);
    EXPECT_EQ(ui::rejectedUserActions().size(), 3u);
}

// While the bar lives, the snapshot holds one "dialog bars" entry, "id @ address"; once it is
// destroyed the key is gone entirely, not left with an empty list.
TEST_F(DialogBarTest, TheHostsSnapshotListsTheBarsAlive) {
    {
        DialogBar bar;
        ASSERT_TRUE(create(bar, 200, 1001));
        const shared::ServiceSnapshot snapshot = shared::HostServices::instance().snapshot();
        ASSERT_EQ(snapshot.count("dialog bars"), 1u);
        EXPECT_EQ(snapshot.at("dialog bars"),
                  std::vector<std::string>{"1001 @ " + shared::snapshotAddress(&bar)});
    }
    EXPECT_EQ(shared::HostServices::instance().snapshot().count("dialog bars"), 0u);
}

} // namespace
