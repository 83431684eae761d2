/*
 * Tests the grid's in-place text editor. Each test starts from a 4 x 4 grid where cell 2,1 holds
 * "old", is marked unmodified and has the focus. The tests then drive it with scripted user
 * actions: typed characters, keys, clicks, focus moves and whole scripted edits. The owner window
 * records each end-of-edit notification, so a test checks the cell's final text and modified state
 * against what the owner was told: row, column, text and the key that ended the edit. The editor
 * is found as the grid's child with kInPlaceControlId and must be gone once an edit ends.
 */
#include "testing/GridNotifications.h"

#include "ui/controls/Edit.h"
#include "ui/grid/GridComboCell.h"
#include "ui/grid/InPlaceEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

using testsupport::NotifyRecorder;
using testsupport::shapeGrid;

class InPlaceEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        shapeGrid(grid);
        grid.setItemText(2, 1, "old");
        // Clears the flag that setItemText just set, so a later isModified check sees only what
        // the edit did.
        grid.setModified(false);
        // Puts the focus on row 2, column 1, so the typed characters and keys below go to that
        // cell.
        grid.userAction("cell", "2,1");
    }
    // Null whenever no in-place editor is open; the tests use this to see that an edit has ended.
    Edit* editor() { return dynamic_cast<Edit*>(grid.child(kInPlaceControlId)); }

    NotifyRecorder owner;
    // The grid is a child of the recorder with id 100, which each notification carries both as
    // idFrom and as wParam.
    Grid grid{&owner, 100};
};

TEST_F(InPlaceEditTest, ATypedCharacterStartsTheEditAndEnterReportsRowColumnTextAndKey) {
    grid.userAction("char", "n");
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(grid.isItemEditing(2, 1));
    EXPECT_EQ(grid.getCell(2, 1)->getEditWnd(), editor());
    // The fixed column and row are 80 x 20 each, so column 1 starts at x 80 and row 2 at y 40,
    // giving 80,40 to 160,60.
    EXPECT_EQ(editor()->windowRect(), grid.clientToScreen(Rect{80, 40, 160, 60}));
    EXPECT_EQ(editor()->text(), "n"); // the whole text was selected, so the key replaced it
    grid.userAction("char", "ew");
    grid.userAction("key", "Return");

    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(grid.isItemEditing(2, 1));
    EXPECT_EQ(grid.getItemText(2, 1), "new");
    EXPECT_TRUE(grid.isModified(2, 1));
    ASSERT_EQ(owner.ends.size(), 1u);
    const GridDispInfo& info = owner.ends[0];
    EXPECT_EQ(info.header.from, &grid);
    EXPECT_EQ(info.header.idFrom, 100);
    EXPECT_EQ(owner.ids[0], 100u);
    EXPECT_EQ(info.item.row, 2);
    EXPECT_EQ(info.item.col, 1);
    EXPECT_EQ(info.item.text, "new");
    // The key that ended the edit travels in item.param, so the owner can tell Enter from Escape,
    // Tab, an arrow or no key.
    EXPECT_EQ(info.item.param, LParam{VkReturn});
}

TEST_F(InPlaceEditTest, EscapeReportsTheInitialTextAndLeavesTheCellUnmodified) {
    grid.userAction("char", "xyz");
    grid.userAction("key", "Escape");
    ASSERT_EQ(owner.ends.size(), 1u);
    // Escape reports the text the edit began with, not the typed "xyz", and the cell keeps it.
    EXPECT_EQ(owner.ends[0].item.text, "old");
    EXPECT_EQ(owner.ends[0].item.param, LParam{VkEscape});
    EXPECT_EQ(grid.getItemText(2, 1), "old");
    EXPECT_FALSE(grid.isModified(2, 1));
}

TEST_F(InPlaceEditTest, AClickOnTheFocusCellSelectsAllAndArrowKeysMoveTheCaret) {
    grid.userAction("click", "2,1");
    ASSERT_NE(editor(), nullptr);
    // A click on the cell that already has focus opens the editor with all three characters of
    // "old" selected. Left then only moves the caret to the start, so "!" goes in front.
    EXPECT_EQ(editor()->getSel(), (Edit::Selection{0, 3}));
    grid.userAction("key", "Left");
    ASSERT_NE(editor(), nullptr);
    grid.userAction("char", "!");
    grid.userAction("key", "Tab");
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].item.text, "!old");
    EXPECT_EQ(owner.ends[0].item.param, LParam{VkTab});
}

TEST_F(InPlaceEditTest, AfterATypedStartTheFirstArrowKeyEndsTheEdit) {
    grid.userAction("char", "5");
    // Unlike an edit opened by a click, an edit begun by typing ends at the first arrow key, which
    // is reported as the ending key.
    grid.userAction("key", "Left");
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].item.text, "5");
    EXPECT_EQ(owner.ends[0].item.param, LParam{VkLeft});
}

TEST_F(InPlaceEditTest, EnterOnTheCellPutsTheCaretAfterTheText) {
    // A typed carriage return opens the editor with the caret at 3, the end of "old", instead of
    // replacing the text.
    grid.userAction("char", "\r");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->getSel(), (Edit::Selection{3, 3}));
}

TEST_F(InPlaceEditTest, ScriptedEditReplacesTheTextAndEndsWithEnter) {
    // The "edit" action takes "row,col text" and returns whether an editor took the text; here it
    // targets 3,2, not the focus cell.
    ASSERT_TRUE(grid.userAction("edit", "3,2 hello world"));
    EXPECT_EQ(grid.getItemText(3, 2), "hello world");
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].item.row, 3);
    EXPECT_EQ(owner.ends[0].item.param, LParam{VkReturn});
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(InPlaceEditTest, FixedAndReadOnlyCellsDoNotEdit) {
    grid.setItemState(1, 1, GvisReadOnly);
    // Cell 1,1 is read-only and row 0 is the fixed header row, so neither opens an editor and both
    // return false.
    EXPECT_FALSE(grid.userAction("edit", "1,1 x")) << "no editor opens to take the text";
    EXPECT_FALSE(grid.userAction("edit", "0,1 x"));
    EXPECT_EQ(grid.getItemText(1, 1), "");
    EXPECT_EQ(grid.getItemText(0, 1), "");
    EXPECT_TRUE(owner.ends.empty());
}

TEST_F(InPlaceEditTest, AListCellRefusesATextThatIsNoneOfItsOptions) {
    grid.setCellType(1, 1, GridComboCell::thisClass());
    auto* list = static_cast<GridComboCell*>(grid.getCell(1, 1));
    list->setOptions({"x", "y"});
    list->setStyle(CbsDropDownList);
    grid.setItemText(1, 1, "x");
    // With CbsDropDownList only one of the options is accepted, so "w" is refused, "x" stays and
    // the edit is given up rather than left open.
    EXPECT_FALSE(grid.userAction("edit", "1,1 w"));
    EXPECT_EQ(grid.getItemText(1, 1), "x");
    EXPECT_FALSE(grid.isItemEditing(1, 1)) << "the user gave the edit up";
    EXPECT_EQ(grid.child(kInPlaceControlId), nullptr);
    EXPECT_TRUE(grid.userAction("edit", "1,1 y"));
    EXPECT_EQ(grid.getItemText(1, 1), "y");
}

TEST_F(InPlaceEditTest, TheEditorGrowsWithItsTextUpToTheGridsRightEdge) {
    grid.userAction("char", "abcdefghij"); // 12 characters with two blanks: 78 pixels, fits in 80
    EXPECT_EQ(editor()->windowRect().width(), 80);
    grid.userAction("char", "klm"); // 15: 98 pixels
    EXPECT_EQ(editor()->windowRect().width(), 98);
    // Sixty more characters would pass the grid's 400-pixel client width, so the editor stops at
    // the right edge.
    grid.userAction("char", std::string(60, 'x'));
    EXPECT_EQ(grid.screenToClient(editor()->windowRect()).right, 400);
}

TEST_F(InPlaceEditTest, MovingTheFocusCellEndsTheEdit) {
    grid.userAction("char", "q");
    // Moving the focus commits the typed text; param is 0 because no key ended the edit.
    grid.userAction("cell", "1,1");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid.getItemText(2, 1), "q");
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].item.param, LParam{0});
}

TEST_F(InPlaceEditTest, TheEditorAsksForAllKeysAndDropsSystemCharacters) {
    grid.userAction("char", "a");
    // The editor asks for every key, and a WmSysChar sent to it is dropped, so dispatch returns
    // false.
    EXPECT_EQ(editor()->sendMessage(WmGetDlgCode), LResult{DlgcWantAllKeys});
    Message sys{editor(), WmSysChar, 'x', 0};
    EXPECT_FALSE(dispatchMessage(sys));
}

} // namespace
