// The grid under the user's mouse: a press and a move select a block of cells; with drag and drop
// enabled, the selected cells' text is dragged onto another cell, moved or (Control held) copied,
// and a drop fills the shown editable cells from there, each cell as its type takes a text.

#include "testing/GridNotifications.h"

#include "shared/InputQueue.h"
#include "ui/DragDrop.h"
#include "ui/controls/ComboBox.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/grid/GridComboCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

using testsupport::NotifyRecorder;
using testsupport::shapeGrid;

// Id the grid is created with; the queued release in dragAndDrop names its target by this number
// as text.
constexpr int kGridId = 100;

// The middle of the cell in the grid's client area (cells of 80 x 20 from the top-left corner).
std::string centre(int row, int col) {
    // Worked example: centre(3, 2) gives "200,70", that is x = 2 * 80 + 40 and y = 3 * 20 + 10.
    return std::to_string(col * 80 + 40) + "," + std::to_string(row * 20 + 10);
}

// Each case starts on a fresh grid whose non-fixed rows and columns 1 to 3 hold "a" to "i", with
// drag and drop on and no cell marked modified.
class GridDragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        releaseKeys();
        // Cases count the drag log's entries, so it must hold only the drags of the running case.
        clearDragLog();
        shared::InputQueue::instance().clear();
        // The owner outlives the grids made by SetUp, and SetUp also runs once per table row, so
        // its recorded notifications are dropped here by hand.
        owner.ends.clear();
        // Replacing the pointer destroys the grid of an earlier SetUp call in the same test.
        grid = std::make_unique<Grid>(&owner, kGridId);
        shapeGrid(*grid);
        grid->enableDragAndDrop(true);
        // Laid out row by row, so rows() starts as "abc", "def", "ghi".
        const char* texts[3][3] = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                grid->setItemText(row, col, texts[row - 1][col - 1]);
        // The setItemText calls above mark cells modified; clearing that leaves only what a case
        // itself changes to be checked by isModified.
        grid->setModified(false);
    }
    void TearDown() override {
        releaseKeys();
        shared::InputQueue::instance().clear();
    }

    // The scripted user's generic mouse action on the grid->
    void act(const std::string& action, const std::string& value) {
        // A returned value means the scripted user could not carry out the action; it is printed
        // with the action's name.
        EXPECT_EQ(actOnControl(*grid, action, value), std::nullopt) << action;
    }
    // Presses on the first cell, moves to the second and releases there: the block between them.
    void select(int row, int col, int toRow, int toCol) {
        act("lbuttondown", centre(row, col));
        act("mousemove", centre(toRow, toCol));
        act("lbuttonup", centre(toRow, toCol));
    }
    // Presses on the cell, starts the drag with a move and drops on the other cell (the release
    // waits in the input stream for the drag loop).
    void dragAndDrop(int row, int col, int toRow, int toCol, bool copy) {
        // Control is held from the press through the move that starts the drag, and released
        // afterwards even when the drag has already ended.
        if (copy)
            setKeyDown(VkControl, true);
        act("lbuttondown", centre(row, col));
        // Queued before the move because the drag loop runs inside that move's act call and takes
        // its release from the queue; the table cases check afterwards that the queue is empty.
        shared::InputQueue::instance().push(
            dialogAction(std::to_string(kGridId), "lbuttonup", centre(toRow, toCol)));
        act("mousemove", centre(toRow, toCol));
        setKeyDown(VkControl, false);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        // Non-fixed rows and columns only, with "." for an empty cell; a row whose first two cells
        // were moved away reads "..c".
        for (int row = 1; row < grid->rowCount(); ++row) {
            std::string line;
            for (int col = 1; col < grid->columnCount(); ++col)
                line += grid->getItemText(row, col).empty() ? "." : grid->getItemText(row, col);
            texts.push_back(line);
        }
        return texts;
    }
    std::vector<CellId> notified() const {
        std::vector<CellId> cells;
        // Row and column of each end notification, in the order the owner received them.
        for (const GridDispInfo& info : owner.ends)
            cells.push_back({info.item.row, info.item.col});
        return cells;
    }

    NotifyRecorder owner;
    // Made anew for each case.
    std::unique_ptr<Grid> grid;
};

TEST_F(GridDragDropTest, APressAndAMoveSelectTheBlockFromThePressedCell) {
    // The block spans columns 1 and 2 of rows 1 to 3; the focus stays on the pressed cell and
    // column 3 stays unselected.
    select(1, 1, 3, 2);
    EXPECT_EQ(grid->getFocusCell(), (CellId{1, 1}));
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(grid->isCellSelected(row, col), col <= 2) << row << "," << col;
    EXPECT_EQ(captureWindow(), nullptr);
    // Over the fixed cells the block stops at the first cells that are not fixed.
    select(3, 3, 0, 0);
    EXPECT_TRUE(grid->isCellSelected(1, 1));
    EXPECT_TRUE(grid->isCellSelected(3, 3));
    EXPECT_FALSE(grid->isCellSelected(0, 0));
    EXPECT_FALSE(grid->isCellSelected(0, 1));
    EXPECT_TRUE(dragLog().empty());
}

// The block's top-left lands on the drop cell whichever of its cells was pressed: the copy case
// presses (1, 2) yet fills (3, 2) and (3, 3). The owner first hears of the filled cells, then of
// the emptied ones. In the own-block case "a" and "d" fill (2, 1) and (3, 1), and only (1, 1) is
// emptied, because (2, 1) now holds dropped text. In the last case a 2 x 2 block dropped on (3, 3)
// keeps only its top-left "a".
TEST_F(GridDragDropTest, TheSelectedTextMovesOntoTheCellDroppedOnOrIsCopiedWithControlHeld) {
    const struct {
        const char* name;
        CellRange selection;
        CellId from;
        CellId to;
        bool copy;
        std::vector<std::string> after;
        std::vector<CellId> notified;
    } cases[] = {
        {"a move empties the cells dragged",
         {1, 1, 1, 2},
         {1, 1},
         {3, 2},
         false,
         {"..c", "def", "gab"},
         {{3, 2}, {3, 3}, {1, 1}, {1, 2}}},
        {"a copy keeps them", {1, 1, 1, 2}, {1, 2}, {3, 2}, true, {"abc", "def", "gab"}, {{3, 2}, {3, 3}}},
        {"a move onto its own block keeps what the drop filled",
         {1, 1, 2, 1},
         {1, 1},
         {2, 1},
         false,
         {".bc", "aef", "dhi"},
         {{2, 1}, {3, 1}, {1, 1}}},
        {"rows and columns beyond the grid are left out",
         {1, 1, 2, 2},
         {1, 1},
         {3, 3},
         true,
         {"abc", "def", "gha"},
         {{3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole table runs in one test, so the grid is rebuilt by hand before each row.
        SetUp();
        select(c.selection.minRow, c.selection.minCol, c.selection.maxRow, c.selection.maxCol);
        dragAndDrop(c.from.row, c.from.col, c.to.row, c.to.col, c.copy);
        EXPECT_EQ(rows(), c.after);
        EXPECT_EQ(notified(), c.notified) << "the owner hears of each changed cell";
        ASSERT_EQ(dragLog().size(), 1u);
        EXPECT_EQ(dragLog()[0].effect, c.copy ? DropEffectCopy : DropEffectMove);
        // An empty queue shows the drag loop took the queued release.
        EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
        EXPECT_EQ(captureWindow(), nullptr);
        for (const CellId& cell : c.notified)
            EXPECT_TRUE(grid->isModified(cell.row, cell.col));
    }
}

TEST_F(GridDragDropTest, TheDraggedTextIsTheSelectionsBlockRowByRow) {
    grid->setSelectedRange({1, 1, 2, 2});
    grid->setItemState(2, 1, grid->getItemState(2, 1) & ~GvisSelected);
    // With (2, 1) deselected inside the 1,1 to 2,2 block, that cell gives empty text but keeps its
    // place: a tab before "e".
    EXPECT_EQ(grid->selectedText(), "a\tb\r\n\te");
    grid->setSelectedRange({});
    EXPECT_EQ(grid->selectedText(), "");
}

// First row: " x " and "y" fill (1, 2) and (1, 3) trimmed, "z" fills (2, 2), and the trailing line
// break adds nothing. Second row: a bare "\n" also ends a row; "y" skips the hidden column 2 and
// lands on (1, 3), and "z" skips the hidden row 2 and lands on (3, 1). Third row: "y" is used up
// by the read-only (1, 2), so "w" still goes to (1, 3). Fourth row: the list at (1, 1) refuses
// "w", the drop-down at (1, 2) takes it, and the option-less list at (1, 3) refuses "y".
TEST_F(GridDragDropTest, ADropFillsTheShownEditableCellsEachAsItsTypeTakesAText) {
    const struct {
        const char* name;
        void (*prepare)(Grid&);
        CellId at;
        const char* text;
        std::vector<std::string> after;
    } cases[] = {
        {"rows and tab-separated cells, blanks around each left out",
         [](Grid&) {},
         {1, 2},
         " x \ty\r\nz\r\n",
         {"axy", "dzf", "ghi"}},
        {"hidden rows and columns are passed over",
         [](Grid& g) {
             g.setRowHeight(2, 0);
             g.setColumnWidth(2, 0);
         },
         {1, 1},
         "x\ty\nz",
         {"xby", "def", "zhi"}},
        {"read-only cells keep their text",
         [](Grid& g) { g.setItemState(1, 2, GvisReadOnly); },
         {1, 1},
         "x\ty\tw",
         {"xbw", "def", "ghi"}},
        {"a drop-down list takes only its options",
         [](Grid& g) {
             for (int col : {1, 2}) {
                 g.setCellType(1, col, GridComboCell::thisClass());
                 auto* list = static_cast<GridComboCell*>(g.getCell(1, col));
                 list->setOptions({"x", "y"});
                 list->setStyle(col == 1 ? CbsDropDownList : CbsDropDown);
             }
             g.setCellType(1, 3, GridComboCell::thisClass());
             static_cast<GridComboCell*>(g.getCell(1, 3))->setStyle(CbsDropDownList);
         },
         {1, 1},
         "w\tw\ty",
         {"awc", "def", "ghi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(*grid);
        // The fill is run directly at the cell, without any drag.
        grid->pasteText(c.at, c.text);
        EXPECT_EQ(rows(), c.after);
    }
}

TEST_F(GridDragDropTest, NothingDropsOnAFixedCell) {
    select(1, 1, 1, 1);
    // Dropping on the fixed heading (0, 2) changes no cell, logs no drop effect and sends no
    // notification.
    dragAndDrop(1, 1, 0, 2, false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"abc", "def", "ghi"}));
    EXPECT_EQ(grid->getItemText(0, 2), "");
    ASSERT_EQ(dragLog().size(), 1u);
    EXPECT_EQ(dragLog()[0].effect, DropEffectNone);
    EXPECT_TRUE(owner.ends.empty());
}

TEST_F(GridDragDropTest, AReleaseWithoutAMoveClicksTheCellPressed) {
    select(1, 1, 2, 2);
    // A click in the selection selects that cell alone.
    act("lbuttondown", centre(2, 2));
    // A press inside the selection keeps it, since a drag may follow; the release without a move
    // then selects the pressed cell alone.
    EXPECT_TRUE(grid->isCellSelected(1, 1)) << "kept while the button is down";
    act("lbuttonup", centre(2, 2));
    EXPECT_EQ(grid->getFocusCell(), (CellId{2, 2}));
    EXPECT_FALSE(grid->isCellSelected(1, 1));
    EXPECT_FALSE(grid->isItemEditing(2, 2));
    // A click on the focus cell starts its edit.
    act("lbuttondown", centre(2, 2));
    act("lbuttonup", centre(2, 2));
    EXPECT_TRUE(grid->isItemEditing(2, 2));
    EXPECT_TRUE(dragLog().empty());
}

TEST_F(GridDragDropTest, WithoutDragAndDropAPressOnTheSelectionSelectsAnew) {
    grid->enableDragAndDrop(false);
    select(1, 1, 2, 2);
    // With drag and drop off, the press at (2, 1) inside the selection starts a new block to (3,
    // 2), and the focus goes to the pressed cell.
    act("lbuttondown", centre(2, 1));
    act("mousemove", centre(3, 2));
    act("lbuttonup", centre(3, 2));
    EXPECT_TRUE(dragLog().empty());
    EXPECT_EQ(rows(), (std::vector<std::string>{"abc", "def", "ghi"}));
    EXPECT_FALSE(grid->isCellSelected(1, 1));
    EXPECT_TRUE(grid->isCellSelected(3, 2));
    EXPECT_EQ(grid->getFocusCell(), (CellId{2, 1}));
}

} // namespace
