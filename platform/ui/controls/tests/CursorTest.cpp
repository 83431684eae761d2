/*
 * Tests cursor loading and mouse-leave tracking. loadCursor looks only in the resource module made
 * current by an os::ResourceScope, and loadSystemCursor accepts only known system ids.
 * trackMouseLeave registers a window that the message pump tells when the cursor moves off its
 * client area.
 */
#include "ui/controls/Cursor.h"

#include "os/Resources.h"
#include "shared/HostServices.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorTest, ResourceCursorsComeFromTheCurrentResourceModule) {
    os::ResourceModule& module = os::resourceModule("CursorTest.arx");
    module.add(os::kCursorResource, 9001, {0, 0});
    // Outside a scope the module is not current, so its cursor is not found.
    EXPECT_FALSE(ui::loadCursor(9001));
    {
        os::ResourceScope scope(module);
        EXPECT_EQ(ui::loadCursor(9001), (ui::Cursor{"CursorTest.arx", 9001}));
        EXPECT_FALSE(ui::loadCursor(9002));
    }
    EXPECT_EQ(ui::loadSystemCursor(ui::IdcNo), (ui::Cursor{"", ui::IdcNo}));
    EXPECT_FALSE(ui::loadSystemCursor(1));

    // setCursor returns the cursor it replaced, so the test can put the original back afterwards.
    const ui::Cursor before = ui::setCursor(ui::loadSystemCursor(ui::IdcNo));
    EXPECT_EQ(ui::currentCursor().id, ui::IdcNo);
    EXPECT_EQ(ui::setCursor(before).id, ui::IdcNo);
}

// A window that counts the WM_MOUSELEAVE messages it gets.
class LeaveCounter : public ui::Window {
public:
    LeaveCounter() : Window(Deferred{}) { create(nullptr, {100, 100, 200, 150}, 0, ui::WsVisible); }
    int leaves = 0;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmMouseLeave)
            ++leaves;
        return Window::windowProc(message, wParam, lParam);
    }
};

TEST(CursorTest, AWindowTrackingTheMouseHearsOnceWhenItLeavesTheClientArea) {
    // resetAll first clears any tracking a previous test left behind.
    shared::HostServices::instance().resetAll();
    LeaveCounter window;
    ui::setCursorPos({150, 120});
    ui::trackMouseLeave(window);
    EXPECT_EQ(ui::mouseLeaveTracker(), &window);
    // The client area runs from 100,100 up to but not including 200,150, so 199,149 is still
    // inside and 200,149 is out.
    ui::setCursorPos({199, 149});
    ui::pumpMessages();
    EXPECT_EQ(window.leaves, 0) << "still inside";
    ui::setCursorPos({200, 149});
    // Two moves outside before pumping still yield only one WmMouseLeave.
    ui::setCursorPos({10, 10});
    ui::pumpMessages();
    EXPECT_EQ(window.leaves, 1) << "told once, and the tracking ends";
    EXPECT_EQ(ui::mouseLeaveTracker(), nullptr);

    // Asked while the mouse is outside already: told at once.
    ui::trackMouseLeave(window);
    ui::pumpMessages();
    EXPECT_EQ(window.leaves, 2);

    // The host's reset forgets the tracking window.
    ui::setCursorPos({150, 120});
    ui::trackMouseLeave(window);
    shared::HostServices::instance().resetAll();
    EXPECT_EQ(ui::mouseLeaveTracker(), nullptr);
}

} // namespace
