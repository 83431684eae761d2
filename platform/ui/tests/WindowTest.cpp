/*
 * Tests how windows nest and place themselves: positions given in the parent's client area come
 * back as screen rectangles, a frame narrows the client area, positioning flags keep position,
 * size or stacking order, and creating or destroying a window adds it to or removes it from its
 * parent's child list, with the desktop as the parent of top-level windows.
 */
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTest, ChildRectanglesAreInScreenCoordinates) {
    ui::Window dialog;
    // Frame widths left, top, right, bottom: the client area is 400 - 3 - 3 = 394 wide and 300 -
    // 25 - 3 = 272 high.
    dialog.setFrame({3, 25, 3, 3});
    dialog.setWindowPos(100, 50, 400, 300, 0);
    ui::Window control(&dialog, 1001);
    control.setWindowPos(10, 20, 80, 24, 0);

    EXPECT_EQ(dialog.windowRect(), (ui::Rect{100, 50, 500, 350}));
    EXPECT_EQ(dialog.clientRect(), (ui::Rect{0, 0, 394, 272}));
    // The control's x 10 counts from the dialog's client origin, 100 + 3 + 10 = 113, and its y 20
    // gives 50 + 25 + 20 = 95.
    EXPECT_EQ(control.windowRect(), (ui::Rect{113, 95, 193, 119}));
    EXPECT_EQ(control.clientRect(), (ui::Rect{0, 0, 80, 24}));
    EXPECT_EQ(dialog.child(1001), &control);
    EXPECT_EQ(dialog.child(1002), nullptr);
    EXPECT_EQ(control.parent(), &dialog);
}

TEST(WindowTest, PositioningFlagsKeepPositionOrSize) {
    ui::Window window;
    window.setWindowPos(10, 20, 300, 200, 0);
    window.setWindowPos(50, 60, 1, 1, ui::NoSize);
    EXPECT_EQ(window.windowRect(), (ui::Rect{50, 60, 350, 260}));
    window.setWindowPos(0, 0, 640, 480, ui::NoMove);
    EXPECT_EQ(window.windowRect(), (ui::Rect{50, 60, 690, 540}));
    window.setWindowPos(-8, -8, 100, 100, ui::AsyncWindowPos);
    EXPECT_EQ(window.windowRect(), (ui::Rect{-8, -8, 92, 92}));
}

TEST(WindowTest, MinimisedWindowHasAnEmptyClientArea) {
    ui::Window window;
    window.setWindowPos(0, 0, 300, 200, 0);
    window.setMinimized(true);
    EXPECT_EQ(window.clientRect().width(), 0);
    window.setMinimized(false);
    EXPECT_EQ(window.clientRect(), (ui::Rect{0, 0, 300, 200}));
}

TEST(WindowTest, PositioningBringsAWindowToTheTopUnlessTold) {
    ui::Window first;
    ui::Window second;
    // The most recently created top-level window is first in the desktop's list.
    ASSERT_EQ(ui::desktopWindow().children().front(), &second);
    first.setWindowPos(0, 0, 10, 10, ui::NoZOrder);
    EXPECT_EQ(ui::desktopWindow().children().front(), &second);
    first.setWindowPos(0, 0, 10, 10, ui::NoSize);
    EXPECT_EQ(ui::desktopWindow().children().front(), &first);
}

TEST(WindowTest, DesktopIsTheScreen) {
    EXPECT_EQ(ui::desktopWindow().windowRect(), (ui::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(ui::desktopWindow().parent(), nullptr);
}

TEST(WindowTest, DestroyedWindowsLeaveTheirParentsList) {
    ui::Window dialog;
    {
        ui::Window control(&dialog, 7);
        EXPECT_EQ(dialog.children().size(), 1u);
    }
    EXPECT_TRUE(dialog.children().empty());
    const std::size_t topLevel = ui::desktopWindow().children().size();
    { ui::Window temporary; }
    EXPECT_EQ(ui::desktopWindow().children().size(), topLevel);
}

} // namespace
