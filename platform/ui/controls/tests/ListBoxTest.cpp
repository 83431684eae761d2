/*
 * Tests the list box through mouse messages, user actions and direct calls. fill sizes the list to
 * show five entries and gives each entry item data 100 plus its index. press sends a mouse message
 * with the point packed into lParam. Single, extended and multiple selection modes are checked for
 * what they select and what they tell the owner, along with scrolling and hit-testing.
 */
#include "ui/controls/ListBox.h"

#include "NotifiedOwner.h"

#include <gtest/gtest.h>

namespace {

using testsupport::NotifiedOwner;

// A list of `n` entries "e0".."e<n-1>", 100 x 80 pixels: five entries show.
void fill(ui::ListBox& list, int n) {
    // The list is five entries tall, so entries past the fifth need scrolling.
    list.setWindowPos(10, 10, 100, 5 * ui::kDefaultItemHeight, 0);
    for (int i = 0; i < n; ++i)
        list.setItemData(list.addString("e" + std::to_string(i)), static_cast<ui::ItemData>(100 + i));
}

void press(ui::Window& window, unsigned message, ui::Point point, unsigned keys = 0) {
    window.sendMessage(message, keys, ui::lParamFromPoint(point));
}

TEST(ListBoxTest, SingleSelectionClickSelectsAndNotifiesOnRelease) {
    NotifiedOwner owner;
    ui::ListBox list(&owner, 30);
    fill(list, 8);
    // Pressing selects at once and captures the mouse, but the owner hears nothing until the
    // release.
    press(list, ui::WmLButtonDown, {5, 2 * ui::kDefaultItemHeight + 3});
    EXPECT_EQ(list.curSel(), 2);
    EXPECT_EQ(ui::captureWindow(), &list);
    EXPECT_TRUE(owner.codes.empty());
    // Tracking moves the selection with the mouse.
    press(list, ui::WmMouseMove, {5, 3 * ui::kDefaultItemHeight + 1}, ui::MkLButton);
    EXPECT_EQ(list.curSel(), 3);
    // The release frees the capture and sends one LbnSelChange, although the selection moved
    // twice.
    press(list, ui::WmLButtonUp, {5, 3 * ui::kDefaultItemHeight + 1});
    EXPECT_EQ(ui::captureWindow(), nullptr);
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::LbnSelChange}));
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{3}));
    // A move without a press selects nothing.
    press(list, ui::WmMouseMove, {5, 1});
    EXPECT_EQ(list.curSel(), 3);
}

// Shift-click selects from the anchor at entry 1 to the clicked entry. Ctrl-click toggles one
// entry and moves the caret there without clearing the others. setCurSel is refused in this mode.
TEST(ListBoxTest, ExtendedSelectionExtendsWithShiftAndTogglesWithCtrl) {
    NotifiedOwner owner;
    ui::ListBox list(&owner, 30, ui::WsChild | ui::LbsNotify | ui::LbsExtendedSel);
    fill(list, 6);
    const int h = ui::kDefaultItemHeight;
    press(list, ui::WmLButtonDown, {5, h + 1});
    press(list, ui::WmLButtonUp, {5, h + 1});
    press(list, ui::WmLButtonDown, {5, 3 * h + 1}, ui::MkShift);
    press(list, ui::WmLButtonUp, {5, 3 * h + 1});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 2, 3}));
    press(list, ui::WmLButtonDown, {5, 2 * h + 1}, ui::MkControl);
    press(list, ui::WmLButtonUp, {5, 2 * h + 1});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.caretIndex(), 2);
    EXPECT_EQ(list.setCurSel(0), ui::kListError);
    // A plain click selects only the entry clicked.
    press(list, ui::WmLButtonDown, {5, 4 * h + 1});
    press(list, ui::WmLButtonUp, {5, 4 * h + 1});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{4}));
    // With LbsNotify, each of the four clicks sends one notification.
    EXPECT_EQ(owner.codes.size(), 4u);
}

// Without an owner the actions still work. "toggle" flips one entry, and setSel with -1 applies to
// every entry and returns 0. "select" matches case-insensitively and leaves only that entry
// selected.
TEST(ListBoxTest, MultipleSelectionTogglesAndSelectsAll) {
    ui::ListBox list(nullptr, 30, ui::LbsMultipleSel);
    fill(list, 4);
    EXPECT_TRUE(list.userAction("toggle", "1"));
    EXPECT_TRUE(list.userAction("toggle", "3"));
    EXPECT_TRUE(list.userAction("toggle", "1"));
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{3}));
    EXPECT_EQ(list.setSel(-1, true), 0);
    EXPECT_EQ(list.selCount(), 4);
    EXPECT_EQ(list.setSel(7, false), ui::kListError);
    EXPECT_TRUE(list.userAction("select", "E2"));
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{2}));
    EXPECT_FALSE(list.userAction("select", "e9"));
    // Index 4 is past the four entries.
    EXPECT_FALSE(list.userAction("toggle", "4"));
}

// Selection marks, text and item data move with their entry. After inserting at 0, marks at 1 and
// 3 become 2 and 4. Deleting 2 (the old e1) then leaves e3 at 3 with data 103.
TEST(ListBoxTest, SelectionMarksMoveWithTheirEntries) {
    ui::ListBox list(nullptr, 30, ui::LbsExtendedSel);
    fill(list, 4);
    list.setSel(1, true);
    list.setSel(3, true);
    list.insertString(0, "new");
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{2, 4}));
    list.deleteString(2);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{3}));
    EXPECT_EQ(list.itemText(3), "e3");
    EXPECT_EQ(list.itemData(3), 103u);
}

// With eight entries and five visible, the top index can be at most 3. Larger valid indexes are
// clamped to it, an index past the end is refused, and a successful setTopIndex returns 0.
TEST(ListBoxTest, TopIndexScrollsNoFurtherThanTheLastPage) {
    ui::ListBox list;
    fill(list, 8);
    EXPECT_EQ(list.setTopIndex(2), 0);
    EXPECT_EQ(list.topIndex(), 2);
    list.setTopIndex(7);
    EXPECT_EQ(list.topIndex(), 3);
    EXPECT_EQ(list.setTopIndex(8), ui::kListError);
    ui::Rect rect;
    ASSERT_TRUE(list.itemRect(4, rect));
    // Item rectangles are relative to the top index: entry 4, with top 3, is the second row.
    EXPECT_EQ(rect, (ui::Rect{0, ui::kDefaultItemHeight, 100, 2 * ui::kDefaultItemHeight}));
    // Selecting an entry out of view scrolls it in.
    list.setCurSel(0);
    // Selecting entry 0 while the top is 3 scrolls it into view.
    EXPECT_EQ(list.topIndex(), 0);
}

// itemFromPoint returns the nearest entry and sets outside when the point lies beyond the client
// area. With top index 1, points above give 0, and points below give the entry under them, clamped
// to 7. An x outside 0..99 gives that row's entry but flags it outside.
TEST(ListBoxTest, ItemFromPointFindsTheNearestEntry) {
    ui::ListBox list;
    fill(list, 8);
    list.setTopIndex(1);
    const int h = ui::kDefaultItemHeight;
    struct Case {
        ui::Point point;
        int index;
        bool outside;
    };
    const Case cases[] = {
        {{5, 0}, 1, false},     {{5, h - 1}, 1, false}, {{5, h}, 2, false},
        {{5, -1}, 0, true},     {{5, -5 * h}, 0, true}, {{5, 5 * h}, 6, true},
        {{5, 50 * h}, 7, true}, {{-3, 2 * h}, 3, true}, {{100, 2 * h}, 3, true},
    };
    for (const Case& c : cases) {
        bool outside = false;
        EXPECT_EQ(list.itemFromPoint(c.point, outside), c.index) << c.point.x << "," << c.point.y;
        EXPECT_EQ(outside, c.outside) << c.point.x << "," << c.point.y;
    }
    ui::ListBox empty;
    bool outside = false;
    // An empty list has no entry to return.
    EXPECT_EQ(empty.itemFromPoint({0, 0}, outside), ui::kListError);
}

} // namespace
