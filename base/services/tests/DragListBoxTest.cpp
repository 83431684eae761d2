// Dragging entries within one list box and between two, the insert mark, scrolling and cancelling.

#include "services/CDragListBoxEx.h"
#include "services/CInterDragListBox.h"
#include "services/TrelmoResources.h"

#include "ui/MessageQueue.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/DeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Positions below are counted in entries: with the top index at 0, row n spans n*kH to (n+1)*kH in
// client coordinates.
constexpr int kH = ui::kDefaultItemHeight;
// Extended selection lets several entries be selected and dragged together; kSingle allows only
// one.
constexpr unsigned kExtended = ui::WsChild | ui::WsVisible | ui::LbsNotify | ui::LbsExtendedSel;
constexpr unsigned kSingle = ui::WsChild | ui::WsVisible | ui::LbsNotify;

// A dialog at 100, 100 whose lists are 100 pixels wide and show five entries.
class DragListBoxTest : public ::testing::Test {
protected:
    // The dialog is moved away from the screen origin so that client and screen coordinates
    // differ.
    DragListBoxTest() { dialog.setWindowPos(100, 100, 400, 300, 0); }

    template <typename List> void place(List& list, int x, int entries, const char* prefix = "e") {
        // The list is five entries tall, so with nine entries the top index can go from 0 to 4.
        list.setWindowPos(x, 10, 100, 5 * kH, 0);
        for (int i = 0; i < entries; ++i)
            list.setItemData(list.addString(prefix + std::to_string(i)), static_cast<ui::ItemData>(100 + i));
    }

    // The mouse at a point of the list's client area: the message goes where the host sends it,
    // to the window holding the capture when one does.
    static void mouse(ui::Window& list, unsigned message, ui::Point client, unsigned keys = 0) {
        const ui::Point screen = list.clientToScreen(client);
        ui::setCursorPos(screen);
        ui::Window* target = ui::captureWindow() ? ui::captureWindow() : &list;
        // The point is converted to the target's client area, so a list holding the capture sees
        // moves over the other list in its own coordinates.
        ui::Message m{target, message, keys, ui::lParamFromPoint(target->screenToClient(screen))};
        ui::dispatchMessage(m);
    }

    // Presses on a point of `from`, moves past the drag threshold and on to `to` over `over`.
    static void drag(ui::Window& from, ui::Point press, ui::Window& over, ui::Point to) {
        mouse(from, ui::WmLButtonDown, press);
        // Moving six pixels down leaves the drag threshold, which the two-pixel move in the
        // selection test stays within.
        mouse(from, ui::WmMouseMove, {press.x, press.y + 6}, ui::MkLButton);
        mouse(over, ui::WmMouseMove, to, ui::MkLButton);
    }

    static std::vector<std::string> texts(const ui::ListBox& list) {
        std::vector<std::string> result;
        for (int i = 0; i < list.count(); ++i)
            result.push_back(list.itemText(i) + "/" + std::to_string(list.itemData(i)));
        return result;
    }

    // Releasing the capture keeps a drag left open by a failed check from catching the next test's
    // mouse.
    void TearDown() override { ui::releaseCapture(); }

    ui::Window dialog;
};

TEST_F(DragListBoxTest, DraggingTwoSelectedEntriesBeforeTheFifthReordersThem) {
    CDragListBoxEx list(&dialog, 40, kExtended);
    place(list, 10, 5);
    list.setSel(0, true);
    list.setSel(1, true);
    // Pressing the first selected entry and moving to the top of e4 sets the mark at 4. Once e0
    // and e1 are taken out, that place becomes index 2, so they land between e3 and e4 and stay
    // selected at 2 and 3.
    drag(list, {5, 2}, list, {5, 4 * kH + 2});
    EXPECT_EQ(list.dragState(), CDragListBoxEx::DragActive);
    EXPECT_EQ(list.insertMark(), 4);
    mouse(list, ui::WmLButtonUp, {5, 4 * kH + 2});
    EXPECT_EQ(texts(list), (std::vector<std::string>{"e2/102", "e3/103", "e0/100", "e1/101", "e4/104"}));
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.dragState(), CDragListBoxEx::DragIdle);
    EXPECT_EQ(ui::captureWindow(), nullptr);
}

TEST_F(DragListBoxTest, DropPlaceFollowsTheHalvesOfEntries) {
    struct Case {
        int y;
        std::vector<std::string> order;
    };
    // The press selects only e0 in a single-selection list. The upper half of an entry marks the
    // place before it and the lower half the place after it, and the moved entry remains the
    // current selection.
    const Case cases[] = {
        {3 * kH + 3, {"e1/101", "e2/102", "e0/100", "e3/103"}},          // upper half of e3: before it
        {3 * kH + kH / 2 + 1, {"e1/101", "e2/102", "e3/103", "e0/100"}}, // lower half of e3: after it
        {4 * kH + 8, {"e1/101", "e2/102", "e3/103", "e0/100"}},          // below the last entry
        {-30, {"e0/100", "e1/101", "e2/102", "e3/103"}},                 // above the list: the top
    };
    for (const Case& c : cases) {
        CDragListBoxEx list(&dialog, 40, kSingle);
        place(list, 10, 4);
        drag(list, {5, 2}, list, {5, c.y});
        mouse(list, ui::WmLButtonUp, {5, c.y});
        EXPECT_EQ(texts(list), c.order) << c.y;
        EXPECT_EQ(list.itemText(list.curSel()), "e0") << c.y;
    }
}

TEST_F(DragListBoxTest, APressOnASelectionWithoutMovingSelectsOnlyThePressedEntry) {
    CDragListBoxEx list(&dialog, 40, kExtended);
    place(list, 10, 5);
    for (int i : {1, 2, 3})
        list.setSel(i, true);
    // A press on an already selected entry keeps the whole selection, since it may start a drag;
    // the button going up without a drag then narrows it to the pressed entry.
    mouse(list, ui::WmLButtonDown, {5, 2 * kH + 2});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 2, 3}));
    mouse(list, ui::WmMouseMove, {7, 2 * kH + 4}, ui::MkLButton); // within the drag threshold
    mouse(list, ui::WmLButtonUp, {7, 2 * kH + 4});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{2}));
    EXPECT_EQ(list.dragState(), CDragListBoxEx::DragIdle);
}

TEST_F(DragListBoxTest, InsertMarkIsARedDottedLineWithTwoArrows) {
    CDragListBoxEx list(&dialog, 40, kSingle);
    place(list, 10, 5);
    ui::clearWindowDrawing(list);
    // The point lies in the upper half of row 2, so the mark is at index 2, on the top edge of
    // that row at y = 2*kH.
    drag(list, {5, 2}, list, {5, 2 * kH + 3});
    const int y = 2 * kH;
    const std::vector<ui::DrawOp>& ops = ui::windowDrawing(list);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, ui::DrawKind::Line);
    EXPECT_EQ(ops[0].points, (std::vector<ui::Point>{{0, y}, {100, y}}));
    EXPECT_EQ(ops[0].pen, (ui::Pen{ui::PsDot, 1, ui::rgb(255, 0, 0)}));
    EXPECT_EQ(ops[0].backgroundMode, ui::Transparent);
    EXPECT_EQ(ops[1].kind, ui::DrawKind::FillRegion);
    EXPECT_EQ(ops[1].color, ui::rgb(255, 0, 0));
    // Each arrow is a seven-point polygon pointing at one end of the line and reaching nine pixels
    // outward, beyond the list's client area, which is why erasing it needs the dialog.
    EXPECT_EQ(ops[1].points,
              (std::vector<ui::Point>{
                  {0, y}, {-5, y + 5}, {-5, y + 2}, {-9, y + 2}, {-9, y - 1}, {-5, y - 1}, {-5, y - 5}}));
    EXPECT_EQ(
        ops[2].points,
        (std::vector<ui::Point>{
            {100, y}, {105, y + 5}, {105, y + 2}, {109, y + 2}, {109, y - 1}, {105, y - 1}, {105, y - 5}}));

    // Moving on erases the old mark: its strip in the list, its arrows in the dialog.
    list.clearInvalidations();
    dialog.clearInvalidations();
    mouse(list, ui::WmMouseMove, {5, 3 * kH + 3}, ui::MkLButton);
    ASSERT_FALSE(list.invalidations().empty());
    EXPECT_EQ(list.invalidations()[0].rect, (ui::Rect{0, y, 100, y + 1}));
    EXPECT_TRUE(list.invalidations()[0].erase);
    ASSERT_EQ(dialog.invalidations().size(), 2u);
    // With the list at 10, 10 in the dialog, the left arrow's x range of -9 to 0 becomes 1 to 10
    // and the right arrow's 100 to 109 becomes 110 to 119, with y shifted by 10.
    EXPECT_EQ(dialog.invalidations()[0].rect, (ui::Rect{1, 10 + y - 5, 10, 10 + y + 5}));
    EXPECT_EQ(dialog.invalidations()[1].rect, (ui::Rect{110, 10 + y - 5, 119, 10 + y + 5}));
    EXPECT_EQ(list.insertMark(), 3);
    // After the last entry the mark sits at the list's bottom edge, inside the client area.
    mouse(list, ui::WmMouseMove, {5, 5 * kH + 20}, ui::MkLButton);
    EXPECT_EQ(list.insertMark(), 5);
    EXPECT_EQ(ui::windowDrawing(list).back().kind, ui::DrawKind::FillRegion);
    // The last drawing is the right arrow, so its tip gives the mark's y, one pixel above the
    // bottom edge.
    EXPECT_EQ(ui::windowDrawing(list).back().points[0], (ui::Point{100, 5 * kH - 1}));
}

TEST_F(DragListBoxTest, SortedListsShowNoMarkAndDropNothing) {
    CDragListBoxEx list(&dialog, 40, kSingle | ui::LbsSort);
    place(list, 10, 4);
    ui::clearWindowDrawing(list);
    drag(list, {5, 2}, list, {5, 3 * kH + 3});
    mouse(list, ui::WmLButtonUp, {5, 3 * kH + 3});
    // With the sort style set, nothing is drawn and the drop leaves the order as it was.
    EXPECT_TRUE(ui::windowDrawing(list).empty());
    EXPECT_EQ(texts(list), (std::vector<std::string>{"e0/100", "e1/101", "e2/102", "e3/103"}));
}

TEST_F(DragListBoxTest, NearTheBottomEdgeTheListScrollsEveryFiftyMillisecondsUntilItsEnd) {
    CDragListBoxEx list(&dialog, 40, kSingle);
    place(list, 10, 9);
    // Three pixels above the bottom edge is close enough to start scrolling down, one entry per
    // fifty-millisecond tick.
    drag(list, {5, 2}, list, {5, 5 * kH - 3});
    EXPECT_EQ(list.topIndex(), 0);
    ui::advanceTime(49);
    EXPECT_EQ(list.topIndex(), 0);
    ui::advanceTime(1);
    EXPECT_EQ(list.topIndex(), 1);
    ui::advanceTime(500);
    // Nine entries with five visible leave 4 as the largest top index, so the later ticks change
    // nothing.
    EXPECT_EQ(list.topIndex(), 4);
    // Back in the middle the scrolling stops; near the top it goes the other way.
    mouse(list, ui::WmMouseMove, {5, 2 * kH}, ui::MkLButton);
    mouse(list, ui::WmMouseMove, {5, 2 * kH + 1}, ui::MkLButton);
    ui::advanceTime(200);
    EXPECT_EQ(list.topIndex(), 4);
    mouse(list, ui::WmMouseMove, {5, 3}, ui::MkLButton);
    ui::advanceTime(100);
    // Near the top the list scrolls up: two ticks in 100 milliseconds take the top index from 4 to
    // 2.
    EXPECT_EQ(list.topIndex(), 2);
    mouse(list, ui::WmLButtonUp, {5, 3});
    ui::advanceTime(500);
    // Releasing the button ends the drag and stops the scrolling.
    EXPECT_EQ(list.topIndex(), 2);
}

TEST_F(DragListBoxTest, EscapeCancelsTheDrag) {
    CDragListBoxEx list(&dialog, 40, kSingle);
    place(list, 10, 4);
    drag(list, {5, 2}, list, {5, 3 * kH + 3});
    ASSERT_EQ(list.insertMark(), 3);
    ui::Message escape{&list, ui::WmKeyDown, ui::VkEscape, 0};
    // Escape ends the drag at once, leaving the idle state, no mark and no capture.
    EXPECT_FALSE(ui::dispatchMessage(escape));
    EXPECT_EQ(list.dragState(), CDragListBoxEx::DragIdle);
    EXPECT_EQ(list.insertMark(), -1);
    EXPECT_EQ(ui::captureWindow(), nullptr);
    mouse(list, ui::WmLButtonUp, {5, 3 * kH + 3});
    // Because the drag was cancelled, the later button up moves nothing.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"e0/100", "e1/101", "e2/102", "e3/103"}));
}

TEST_F(DragListBoxTest, TheCursorShowsWhereADropIsPossible) {
    CDragListBoxEx list(&dialog, 40, kSingle);
    place(list, 10, 4);
    drag(list, {5, 2}, list, {5, 2 * kH});
    // Over a list, the drag cursor is loaded from a resource of the named module.
    EXPECT_EQ(ui::currentCursor(), (ui::Cursor{"Trelmo.arx", kDragCursorResource}));
    mouse(list, ui::WmMouseMove, {200, 2 * kH}, ui::MkLButton);
    // At x = 200 the mouse is past the list's 100-pixel width, where no drop is possible.
    EXPECT_EQ(ui::currentCursor(), ui::loadSystemCursor(ui::IdcNo));
    mouse(list, ui::WmLButtonUp, {200, 2 * kH});
}

TEST_F(DragListBoxTest, DroppingOnAnotherListMovesTheEntriesWithTheirData) {
    CInterDragListBox left(&dialog, 41, kExtended);
    CInterDragListBox right(&dialog, 42, kExtended);
    place(left, 10, 4, "a");
    place(right, 200, 3, "b");
    left.setSel(0, true);
    left.setSel(2, true);
    ui::clearWindowDrawing(right);
    // Onto the lower half of the second entry of the other list.
    const ui::Point target{5, kH + kH / 2 + 2};
    // a0 and a2 are selected and the press is on a2, so both are dragged; the point lies in the
    // lower half of b1, so the right list's mark is 2.
    drag(left, {5, 2 * kH + 2}, right, target);
    // The list under the mouse shows the mark.
    EXPECT_EQ(right.insertMark(), 2);
    EXPECT_EQ(left.insertMark(), -1);
    EXPECT_FALSE(ui::windowDrawing(right).empty());
    mouse(right, ui::WmLButtonUp, target);
    EXPECT_EQ(texts(left), (std::vector<std::string>{"a1/101", "a3/103"}));
    // The entries taken out of the first list do not move the place in the other one.
    EXPECT_EQ(texts(right), (std::vector<std::string>{"b0/100", "b1/101", "a0/100", "a2/102", "b2/102"}));
    // The moved entries arrive selected in the target list.
    EXPECT_EQ(right.selectedIndexes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(right.insertMark(), -1);
    EXPECT_EQ(left.dragState(), CDragListBoxEx::DragIdle);
}

TEST_F(DragListBoxTest, LeavingAListTakesItsMarkAway) {
    CInterDragListBox left(&dialog, 41, kSingle);
    CInterDragListBox right(&dialog, 42, kSingle);
    place(left, 10, 4, "a");
    place(right, 200, 3, "b");
    drag(left, {5, 2}, left, {5, 2 * kH + 2});
    EXPECT_EQ(left.insertMark(), 2);
    mouse(right, ui::WmMouseMove, {5, 2}, ui::MkLButton);
    // Moving over the other list clears the first list's mark and sets one in the second; at y =
    // 200 that mark is cleared too, and the no-drop cursor shows.
    EXPECT_EQ(left.insertMark(), -1);
    EXPECT_EQ(right.insertMark(), 0);
    mouse(right, ui::WmMouseMove, {5, 200}, ui::MkLButton);
    EXPECT_EQ(right.insertMark(), -1);
    EXPECT_EQ(ui::currentCursor(), ui::loadSystemCursor(ui::IdcNo));
    ui::Message escape{&left, ui::WmKeyDown, ui::VkEscape, 0};
    // Escape ends the drag so that no capture is left behind.
    ui::dispatchMessage(escape);
}

TEST_F(DragListBoxTest, DroppingOutsideMovesNothingBetweenListsButPlainListsTakeTheNearestPlace) {
    CInterDragListBox inter(&dialog, 41, kSingle);
    place(inter, 10, 3);
    drag(inter, {5, 2}, inter, {5, 300});
    mouse(inter, ui::WmLButtonUp, {5, 300});
    // A list that drags between lists ignores a drop outside itself.
    EXPECT_EQ(texts(inter), (std::vector<std::string>{"e0/100", "e1/101", "e2/102"}));

    CDragListBoxEx plain(&dialog, 40, kSingle);
    place(plain, 10, 3);
    drag(plain, {5, 2}, plain, {5, 300});
    mouse(plain, ui::WmLButtonUp, {5, 300});
    // A plain list takes the nearest place instead, here the end, so e0 moves to the last
    // position.
    EXPECT_EQ(texts(plain), (std::vector<std::string>{"e1/101", "e2/102", "e0/100"}));
}

TEST_F(DragListBoxTest, ASingleSelectionListWithoutASelectionDragsNothing) {
    CDragListBoxEx empty(&dialog, 43, kSingle);
    empty.setWindowPos(200, 10, 100, 5 * kH, 0);
    drag(empty, {5, 2}, empty, {5, 40});
    // With no entry to select, the press stays in the pressed state and no drag begins; the button
    // up returns the list to idle.
    EXPECT_EQ(empty.dragState(), CDragListBoxEx::DragPressed);
    mouse(empty, ui::WmLButtonUp, {5, 40});
    EXPECT_EQ(empty.dragState(), CDragListBoxEx::DragIdle);
    EXPECT_EQ(empty.count(), 0);
}

} // namespace
