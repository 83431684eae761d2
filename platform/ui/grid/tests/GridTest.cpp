/*
 * Checks the grid's cell model, layout, painting and scripted input, each case on a grid shaped by
 * shapeGrid, with an owner that records notifications. Cells are 80 x 20 and the grid keeps row 0
 * and column 0 fixed; each cell's text sits inside a margin of 3 pixels. Painting goes to a
 * recorded drawing that the cases search for fills, images and texts by rectangle and colour.
 * ValueCell carries a value of its own, so a change of cell type can be seen to make a new object.
 */
#include "testing/GridNotifications.h"

#include "ui/dc/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

using testsupport::NotifyRecorder;
using testsupport::shapeGrid;

// A cell type with a value of its own, which a change of type must not carry over.
class ValueCell : public GridCell {
public:
    static const GridCellClass& thisClass() { return gridCellClassOf<ValueCell>("ValueCell"); }
    // Reports thisClass, so the grid sees the cell as a ValueCell when it checks or changes cell
    // types.
    const GridCellClass& runtimeClass() const override { return thisClass(); }
    // State of this type alone: a change of type restarts it at 0, as 604 checks.
    int value = 0;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any earlier drawing, so windowDrawing holds only this case's painting.
        clearWindowDrawing(grid);
        shapeGrid(grid);
    }
    NotifyRecorder owner;
    // Declared after the owner, so the owner is constructed first and destroyed last.
    Grid grid{&owner, 100};
};

TEST_F(GridTest, FixedRowsAndColumnsCarryTheFixedState) {
    EXPECT_TRUE(grid.getCell(0, 2)->isFixed());
    EXPECT_TRUE(grid.getCell(2, 0)->isFixed());
    EXPECT_FALSE(grid.getCell(1, 1)->isFixed());
    EXPECT_FALSE(grid.isCellEditable(0, 1));
    EXPECT_TRUE(grid.isCellEditable(1, 1));
    grid.setItemState(1, 1, GvisReadOnly);
    EXPECT_FALSE(grid.isCellEditable(1, 1));
    // A grid-wide switch: with it off, even the ordinary cell (2, 2) is not editable.
    grid.setEditable(false);
    EXPECT_FALSE(grid.isCellEditable(2, 2));
    EXPECT_FALSE(grid.getVirtualMode());
}

TEST_F(GridTest, SetCellTypeMakesAFreshCellWithTheCommonAttributes) {
    grid.setCellType(1, 1, ValueCell::thisClass());
    static_cast<ValueCell*>(grid.getCell(1, 1))->value = 7;
    grid.setItemText(1, 1, "text");
    grid.setItemData(1, 1, 42);
    grid.setItemFormat(1, 1, DtRight);
    grid.setItemBkColour(1, 1, rgb(1, 2, 3));
    grid.setItemFgColour(1, 1, rgb(4, 5, 6));
    grid.setItemFont(1, 1, Font{"Mono", 20, FwBold});
    grid.getCell(1, 1)->setMargin(5);
    grid.mergeCells({1, 1, 2, 2});
    // Kept only for a pointer comparison; it is not read after the type changes.
    const GridCellBase* old = grid.getCell(1, 1);

    ASSERT_TRUE(grid.setCellType(1, 1, ValueCell::thisClass()));
    const auto* cell = dynamic_cast<ValueCell*>(grid.getCell(1, 1));
    ASSERT_NE(cell, nullptr);
    // A new object even though the cell already was a ValueCell; text, data, format, colours,
    // font, margin and merge range carry over, while value does not.
    EXPECT_NE(static_cast<const GridCellBase*>(cell), old);
    EXPECT_EQ(cell->value, 0);
    EXPECT_EQ(cell->text(), "text");
    EXPECT_EQ(cell->data(), 42);
    EXPECT_EQ(cell->format(), unsigned{DtRight});
    EXPECT_EQ(cell->backColor(), rgb(1, 2, 3));
    EXPECT_EQ(cell->textColor(), rgb(4, 5, 6));
    EXPECT_EQ(cell->fontObject().height, 20);
    EXPECT_EQ(cell->margin(), 5u);
    EXPECT_EQ(cell->mergeRange(), (CellRange{1, 1, 2, 2}));
    EXPECT_EQ(cell->grid(), &grid);
    EXPECT_TRUE(grid.isModified(1, 1));
    EXPECT_FALSE(grid.setCellType(9, 9, ValueCell::thisClass()));
}

TEST_F(GridTest, ItemTextOutsideTheGridIsRefusedAndReadsEmpty) {
    EXPECT_FALSE(grid.setItemText(4, 0, "x"));
    EXPECT_EQ(grid.getItemText(-1, 0), "");
    EXPECT_EQ(grid.getCell(0, 4), nullptr);
    // Calls outside the grid are refused and mark nothing modified; (2, 3) then shows that
    // setModified(false) also clears a cell's own flag.
    EXPECT_FALSE(grid.isModified());
    grid.setItemText(2, 3, "x");
    EXPECT_TRUE(grid.isModified());
    grid.setModified(false);
    EXPECT_FALSE(grid.isModified(2, 3));
}

TEST_F(GridTest, CellsAreLaidOutFromTheTopLeftAndHiddenRowsTakeNoSpace) {
    Rect rect;
    ASSERT_TRUE(grid.getCellRect(2, 1, rect));
    // Column 1 starts at x 80 and row 2 at y 40, after rows 0 and 1.
    EXPECT_EQ(rect, (Rect{80, 40, 160, 60}));
    grid.setRowHeight(1, 0);
    EXPECT_FALSE(grid.getCellRect(1, 1, rect));
    ASSERT_TRUE(grid.getCellRect(2, 1, rect));
    // With row 1 at height 0, it has no rectangle and row 2 moves up to y 20; the point (390, 190)
    // lies past the last column and row.
    EXPECT_EQ(rect, (Rect{80, 20, 160, 40}));
    EXPECT_EQ(grid.getCellFromPt({85, 25}), (CellId{2, 1}));
    EXPECT_FALSE(grid.getCellFromPt({390, 190}).isValid());
}

TEST_F(GridTest, AMergedRangeIsOneCell) {
    ASSERT_TRUE(grid.mergeCells({1, 1, 2, 2}));
    EXPECT_FALSE(grid.mergeCells({2, 2, 3, 3})); // overlaps
    Rect rect;
    grid.getCellRect(1, 1, rect);
    // The merged block spans two 80-pixel columns and two 20-pixel rows; the point (200, 50) in
    // (2, 2) resolves to the merge's top-left until it is unmerged.
    EXPECT_EQ(rect, (Rect{80, 20, 240, 60}));
    EXPECT_EQ(grid.getCellFromPt({200, 50}), (CellId{1, 1}));
    // Unmerging through (2, 2), a cell inside the range that is not its top-left, still succeeds.
    ASSERT_TRUE(grid.unMergeCells(2, 2));
    EXPECT_EQ(grid.getCellFromPt({200, 50}), (CellId{2, 2}));
}

TEST_F(GridTest, AutoSizeFitsTheWidestAndTallestCell) {
    grid.setItemText(2, 1, "abcdefghij"); // 65 pixels of text
    grid.setItemFont(3, 1, Font{"Sans", 30, FwNormal});
    grid.autoSize();
    // The widest text plus 6; row 3 follows its 30-pixel font, and row 2 follows the grid's font,
    // 13 plus 6.
    EXPECT_EQ(grid.columnWidth(1), 65 + 6);
    EXPECT_EQ(grid.rowHeight(3), 30 + 6);
    EXPECT_EQ(grid.rowHeight(2), 13 + 6);
}

TEST_F(GridTest, ACellDrawsItsImageOfTheGridsListLeftOfItsText) {
    ImageList images;
    ASSERT_TRUE(images.create(8, 8));
    images.add(gfx::Image{8, 8, std::vector<gfx::Rgb>(64, gfx::Rgb{255, 0, 0})});
    grid.setImageList(&images);
    EXPECT_EQ(grid.imageList(), &images);
    const struct {
        int image;
        const char* text;
        bool drawsImage;
        Rect textRect;
    } cases[] = {
        {0, "one", true, {94, 23, 157, 37}},   // the image, a margin, then the text
        {7, "none", false, {83, 43, 157, 57}}, // an index the list does not have
        {-1, "plain", false, {83, 63, 157, 77}},
    };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(grid.setItemImage(i + 1, 1, cases[i].image));
        grid.setItemText(i + 1, 1, cases[i].text);
    }
    // Rows outside the grid refuse an image and read -1.
    EXPECT_FALSE(grid.setItemImage(99, 1, 0));
    EXPECT_EQ(grid.getItemImage(99, 1), -1);
    grid.invalidate();
    grid.updateWindow();
    const auto& ops = windowDrawing(grid);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(grid.getItemImage(i + 1, 1), cases[i].image);
        const int top = 20 * (i + 1);
        // Centred in the height of the text rectangle: 14 pixels high.
        const auto image = std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) {
            // Text rows run from top + 3 to top + 17; an 8-pixel image centred in them starts at
            // top + 3 + (14 - 8) / 2, that is top + 6.
            return op.kind == DrawKind::Image && op.rect == Rect{83, top + 6, 91, top + 14};
        });
        EXPECT_EQ(image != ops.end(), cases[i].drawsImage);
        if (image != ops.end()) {
            EXPECT_EQ(image->image.pixels, images.image(cases[i].image)->pixels);
        }
        const auto text =
            std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) { return op.text == cases[i].text; });
        ASSERT_NE(text, ops.end());
        EXPECT_EQ(text->rect, cases[i].textRect);
    }
}

TEST_F(GridTest, AutoSizeMakesRoomForACellsImage) {
    ImageList images;
    ASSERT_TRUE(images.create(32, 32));
    images.add(gfx::Image{32, 32, std::vector<gfx::Rgb>(32 * 32)});
    grid.setImageList(&images);
    grid.setItemText(2, 1, "abcdefghij"); // 65 pixels of text
    grid.setItemImage(2, 1, 0);
    grid.autoSize();
    // 32 pixels of image, a 3-pixel gap, 65 of text and 6; the image is taller than the text, so
    // it also sets the row height.
    EXPECT_EQ(grid.columnWidth(1), 32 + 3 + 65 + 6);
    EXPECT_EQ(grid.rowHeight(2), 32 + 6);
}

TEST_F(GridTest, InsertingAndDeletingRowsKeepsFixedRowsAndTheFocus) {
    grid.setItemText(2, 1, "two");
    grid.setFocusCell(2, 1);
    EXPECT_EQ(grid.insertRow("new", 1), 1);
    EXPECT_EQ(grid.getItemText(1, 0), "new");
    EXPECT_EQ(grid.getItemText(3, 1), "two");
    // Inserting above the focus row moves the focus down with its cell, from row 2 to row 3.
    EXPECT_EQ(grid.getFocusCell(), (CellId{3, 1}));
    EXPECT_TRUE(grid.deleteRow(1));
    EXPECT_EQ(grid.getItemText(2, 1), "two");
    EXPECT_EQ(grid.insertRow("head", 0), 0);
    // A row inserted at row 0 joins the fixed rows, and the old heading row 1 stays fixed.
    EXPECT_EQ(grid.fixedRowCount(), 2);
    EXPECT_TRUE(grid.getCell(1, 2)->isFixed());
    grid.deleteNonFixedRows();
    EXPECT_EQ(grid.rowCount(), 2);
    // Only the two fixed rows remain, and the focus is cleared with the deleted row.
    EXPECT_FALSE(grid.getFocusCell().isValid());
}

TEST_F(GridTest, PaintDrawsEachVisibleCellThroughItsDraw) {
    grid.setItemText(0, 1, "Head");
    grid.setItemText(1, 1, "one");
    grid.setItemText(2, 1, "hidden");
    grid.setRowHeight(2, 0);
    grid.setFocusCell(3, 2);
    grid.invalidate();
    grid.updateWindow();
    EXPECT_FALSE(grid.needsPaint());

    const auto& ops = windowDrawing(grid);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, DrawKind::FillRect);
    // The first operation fills the whole 400 x 200 client area.
    EXPECT_EQ(ops[0].rect, (Rect{0, 0, 400, 200}));
    auto find = [&](const std::string& text) {
        return std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) { return op.text == text; });
    };
    ASSERT_NE(find("one"), ops.end());
    EXPECT_EQ(find("one")->rect, (Rect{83, 23, 157, 37})); // the cell less its margin
    EXPECT_EQ(find("one")->textColor, systemColor(ColorWindowText));
    ASSERT_NE(find("Head"), ops.end());
    EXPECT_EQ(find("Head")->textColor, systemColor(ColorBtnText));
    EXPECT_EQ(find("hidden"), ops.end());
    // The fixed heading and the selected focus cell paint their own backgrounds.
    auto filled = [&](const Rect& rect) {
        return std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) {
            return op.kind == DrawKind::FillRect && op.rect == rect;
        });
    };
    ASSERT_NE(filled({80, 0, 160, 20}), ops.end());
    EXPECT_EQ(filled({80, 0, 160, 20})->color, systemColor(ColorBtnFace));
    // With row 2 hidden, focus cell (3, 2) is drawn at y 40 to 60, x 160 to 240, in the highlight
    // colour.
    ASSERT_NE(filled({160, 40, 240, 60}), ops.end());
    EXPECT_EQ(filled({160, 40, 240, 60})->color, systemColor(ColorHighlight));
}

TEST_F(GridTest, ScriptedFocusAndArrowKeysMoveTheFocusCell) {
    ASSERT_TRUE(grid.userAction("cell", "1,1"));
    EXPECT_EQ(grid.getFocusCell(), (CellId{1, 1}));
    EXPECT_TRUE(grid.isCellSelected(1, 1));
    grid.setRowHeight(2, 0);
    grid.userAction("key", "Down");
    // Down from row 1 skips the hidden row 2.
    EXPECT_EQ(grid.getFocusCell(), (CellId{3, 1}));
    grid.userAction("key", "Left"); // fixed columns take no focus
    EXPECT_EQ(grid.getFocusCell(), (CellId{3, 1}));
    grid.userAction("key", "Right");
    EXPECT_EQ(grid.getFocusCell(), (CellId{3, 2}));
    EXPECT_FALSE(grid.isCellSelected(1, 1));
    EXPECT_FALSE(grid.userAction("cell", "9,9"));
    // Malformed or out-of-range cell values are refused.
    EXPECT_FALSE(grid.userAction("cell", "1;1"));
}

} // namespace
