/*
 * Tests the custom grid cell classes and their in-place editors by painting the grid and replaying
 * user actions. The cells covered are the check cell, the colour, layer and check-list combos, and
 * the normal cell. SpyGrid records the ids of notifications sent to itself, and the NotifyRecorder
 * dialog collects end-of-edit records in ends. paint() clears the grid and repaints it to capture
 * one pass of draw operations, and findOp and findText pick operations out by kind and rectangle.
 * SetUp fixes every row at 24 pixels and every column at 100, so each expected rectangle follows
 * from those sizes.
 */
#include "testing/GridNotifications.h"

#include "gfx/AciPalette.h"
#include "services/CGridCellCheck.h"
#include "services/CGridCellNormal.h"
#include "services/CGridComboCells.h"
#include "services/CGridInPlaceEdit.h"
#include "services/CInPlaceLists.h"
#include "ui/MessageQueue.h"
#include "ui/controls/CheckListCombo.h"
#include "ui/controls/ColorComboBox.h"
#include "ui/dc/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

using ui::DrawKind;
using ui::DrawOp;
using ui::Rect;

// A grid that keeps the notifications sent to itself.
class SpyGrid : public ui::Grid {
public:
    using Grid::Grid;
    // The wParam of each WmNotify, in arrival order.
    std::vector<ui::WParam> notifyIds;

protected:
    // Records the notification before forwarding it, so the grid's own handling is unchanged.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify)
            notifyIds.push_back(wParam);
        return Grid::windowProc(message, wParam, lParam);
    }
};

// Needs an exact rectangle match and returns the first such operation, or nullptr.
const DrawOp* findOp(const std::vector<DrawOp>& ops, DrawKind kind, const Rect& rect) {
    for (const DrawOp& op : ops)
        if (op.kind == kind && op.rect == rect)
            return &op;
    return nullptr;
}

// The first text drawn inside the rectangle.
const DrawOp* findText(const std::vector<DrawOp>& ops, const Rect& cell = {100, 24, 200, 48}) {
    // Containment is inclusive on all four edges. The default rectangle is cell (1, 1).
    for (const DrawOp& op : ops)
        if (op.kind == DrawKind::Text && op.rect.left >= cell.left && op.rect.top >= cell.top &&
            op.rect.right <= cell.right && op.rect.bottom <= cell.bottom)
            return &op;
    return nullptr;
}

// Rows of 24 pixels and columns of 100: cell (1, 1) lies at (100, 24)-(200, 48).
class GridCellTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setWindowPos(0, 0, 600, 400, ui::NoZOrder);
        grid.setRowCount(4);
        grid.setColumnCount(4);
        grid.setFixedRowCount(1);
        // One fixed row and one fixed column, so (1, 1) is the first cell that is not fixed.
        grid.setFixedColumnCount(1);
        for (int row = 0; row < 4; ++row)
            grid.setRowHeight(row, 24);
        for (int col = 0; col < 4; ++col)
            grid.setColumnWidth(col, 100);
    }
    // Replaces the cell's class and returns the new cell cast to Cell. The result is nullptr if
    // the grid built another type.
    template <typename Cell> Cell* make(int row, int col, const ui::GridCellClass& cellClass) {
        grid.setCellType(row, col, cellClass);
        return dynamic_cast<Cell*>(grid.getCell(row, col));
    }
    // Clears earlier drawing, then invalidates and updates the grid, so the returned list holds
    // only this pass.
    const std::vector<DrawOp>& paint() {
        ui::clearWindowDrawing(grid);
        grid.invalidate();
        grid.updateWindow();
        return ui::windowDrawing(grid);
    }

    // Declared before the grid so it exists when the grid takes it as parent.
    testsupport::NotifyRecorder dialog{800, 600};
    SpyGrid grid{&dialog, 1};
};

TEST_F(GridCellTypesTest, CheckCellDrawsItsBoxAtTheTopLeftAndTheTextBeside) {
    auto* cell = make<CGridCellCheck>(1, 1, CGridCellCheck::GetThisClass());
    cell->setText("on");
    cell->SetCheck(1);
    const auto& ops = paint();
    // The box is a 17-pixel square at the cell's top-left corner.
    const DrawOp* box = findOp(ops, DrawKind::FrameControl, {100, 24, 117, 41});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameKind, unsigned{ui::DfcButton});
    EXPECT_EQ(box->frameState, unsigned{ui::DfcsButtonCheck | ui::DfcsChecked});
    ASSERT_NE(findText(ops), nullptr);
    // The base text rectangle (less the margin of 3) moved right by the box and two margins.
    EXPECT_EQ(findText(ops)->rect, (Rect{126, 27, 197, 45}));

    ui::DeviceContext dc;
    const ui::Size base = grid.getCell(1, 2)->getCellExtent(dc);
    // Compared with the plain cell (1, 2), the check cell asks for 23 more height, the box plus
    // two margins of 3, and 36 more width.
    EXPECT_EQ(cell->getCellExtent(dc).width, base.width + 23 + 13);
    EXPECT_EQ(cell->getCellExtent(dc).height, base.height + 23);
}

TEST_F(GridCellTypesTest, AClickInTheBoxTogglesEvenWhenReadOnlyAndTellsTheGrid) {
    auto* cell = make<CGridCellCheck>(1, 1, CGridCellCheck::GetThisClass());
    cell->setText("text beside");
    grid.setItemState(1, 1, ui::GvisReadOnly);
    grid.setEditable(false);
    paint();
    // The click offsets are relative to the cell. The point (40, 10) lies on the text, so nothing
    // toggles and no notification goes out.
    ASSERT_TRUE(grid.userAction("click", "1,1,40,10")); // on the text
    EXPECT_EQ(cell->GetCheck(), 0);
    EXPECT_TRUE(grid.notifyIds.empty());

    grid.clearInvalidations();
    // The point (8, 8) lies inside the 17-pixel box. The state toggles even though the cell is
    // read-only and the grid is not editable, and one notification goes out.
    ASSERT_TRUE(grid.userAction("click", "1,1,8,8"));
    EXPECT_EQ(cell->GetCheck(), 1);
    ASSERT_EQ(grid.notifyIds.size(), 1u);
    EXPECT_EQ(grid.notifyIds[0], 1001u);
    EXPECT_EQ(grid.invalidations().back().rect, (Rect{100, 24, 200, 48}));
    EXPECT_EQ(grid.getItemText(1, 1), "text beside"); // the notification changes no text
    EXPECT_TRUE(dialog.ends.empty());
    // The corner point (0, 0) also counts as inside the box.
    grid.userAction("click", "1,1,0,0");
    EXPECT_EQ(cell->GetCheck(), 0);
}

TEST_F(GridCellTypesTest, SetCheckReturnsThePreviousStateAndRepaintsADrawnCell) {
    auto* cell = make<CGridCellCheck>(1, 1, CGridCellCheck::GetThisClass());
    grid.clearInvalidations();
    // Before any paint the cell has not been drawn, so changing its state invalidates nothing.
    // After a paint, the same change invalidates the cell's rectangle.
    EXPECT_EQ(cell->SetCheck(1), 0);
    EXPECT_TRUE(grid.invalidations().empty());
    paint();
    EXPECT_EQ(cell->SetCheck(0), 1);
    ASSERT_FALSE(grid.invalidations().empty());
    EXPECT_EQ(grid.invalidations().back().rect, (Rect{100, 24, 200, 48}));
}

TEST_F(GridCellTypesTest, ColourCellDrawsArrowAndFramedSwatch) {
    struct Case {
        int index;
        ui::ColorRef swatch;
    };
    const gfx::Rgb seven = gfx::aciColor(7);
    // Indices 0 and 256 draw a white swatch, index 1 draws red, and other indices use the
    // gfx::aciColor palette.
    const Case cases[] = {
        {0, ui::rgb(255, 255, 255)},
        {256, ui::rgb(255, 255, 255)},
        {1, ui::rgb(255, 0, 0)},
        {7, ui::rgb(seven.red, seven.green, seven.blue)},
    };
    auto* cell = make<CGridCellColorCombo>(1, 1, CGridCellColorCombo::GetThisClass());
    grid.setFocusCell(1, 1);
    for (const Case& c : cases) {
        cell->SetColor(c.index);
        const auto& ops = paint();
        // The arrow is a 17-pixel square at the right edge of the cell, from 183 to 200.
        const DrawOp* arrow = findOp(ops, DrawKind::FrameControl, {183, 24, 200, 41});
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->frameKind, unsigned{ui::DfcScroll});
        EXPECT_EQ(arrow->frameState, unsigned{ui::DfcsScrollDown});
        // The swatch is filled and then framed in black over the same rectangle, which starts 5
        // pixels in and lies inside the text margins.
        const DrawOp* fill = findOp(ops, DrawKind::FillRect, {105, 27, 115, 45});
        ASSERT_NE(fill, nullptr) << c.index;
        EXPECT_EQ(fill->color, c.swatch) << c.index;
        const DrawOp* frame = findOp(ops, DrawKind::FrameRect, {105, 27, 115, 45});
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->color, ui::rgb(0, 0, 0));
        // The text is laid out beside the arrow.
        ASSERT_NE(findText(ops), nullptr);
        EXPECT_EQ(findText(ops)->rect.right, 183 - 3);
    }
}

TEST_F(GridCellTypesTest, ComboArrowsFollowEditabilityAndFocus) {
    // The cell (0, 3) in the fixed row draws no arrow.
    make<CGridCellColorCombo>(1, 1, CGridCellColorCombo::GetThisClass());
    make<CGridCellLayerCombo>(1, 2, CGridCellLayerCombo::GetThisClass());
    make<CGridCellCheckCombo>(1, 3, CGridCellCheckCombo::GetThisClass());
    make<CGridCellCheckCombo>(0, 3, CGridCellCheckCombo::GetThisClass());
    auto count = [](const std::vector<DrawOp>& ops) {
        return std::count_if(ops.begin(), ops.end(),
                             [](const DrawOp& op) { return op.kind == DrawKind::FrameControl; });
    };
    EXPECT_EQ(count(paint()), 1); // only the editable check combo without the focus
    // The check combo in column 3 draws its arrow at 383 to 400.
    EXPECT_NE(findOp(paint(), DrawKind::FrameControl, {383, 24, 400, 41}), nullptr);
    grid.setFocusCell(1, 2);
    // Once the layer combo at (1, 2) has the focus, it draws its arrow too.
    EXPECT_NE(findOp(paint(), DrawKind::FrameControl, {283, 24, 300, 41}), nullptr);
    grid.setEditable(false);
    EXPECT_EQ(count(paint()), 0);

    ui::DeviceContext dc;
    const ui::Size base = grid.getCell(2, 2)->getCellExtent(dc);
    // The colour combo asks for 17 more width and the layer combo for 17 more height than the
    // plain cell (2, 2).
    EXPECT_EQ(grid.getCell(1, 1)->getCellExtent(dc).width, base.width + 17);
    EXPECT_EQ(grid.getCell(1, 2)->getCellExtent(dc).height, base.height + 17);
}

TEST_F(GridCellTypesTest, ColourCellEditedPicksTheColourAndKeepsItsTextWhileDrawn) {
    auto* cell = make<CGridCellColorCombo>(1, 1, CGridCellColorCombo::GetThisClass());
    cell->SetColor(1);
    // Return on the focused colour cell opens a ColorComboBox as the in-place child. No edit
    // window is made.
    grid.userAction("cell", "1,1");
    grid.userAction("char", "\r");
    auto* list = dynamic_cast<ui::ColorComboBox*>(grid.child(ui::kInPlaceControlId));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(cell->isEditing());
    EXPECT_EQ(cell->getEditWnd(), nullptr);
    // The list is dropped down with the current colour 1 selected. Its height is twelve rows of 24
    // plus 17.
    EXPECT_EQ(list->windowRect().height(), 24 * 12 + 17);
    EXPECT_TRUE(list->droppedState());
    EXPECT_EQ(list->currentColor(), 1);
    // While the list is open, painting draws no text for the cell, but the cell keeps its text.
    for (int repaint = 0; repaint < 3; ++repaint) {
        EXPECT_EQ(findText(paint()), nullptr);
        EXPECT_EQ(cell->text(), "  red");
    }

    // Asked to edit again while its list runs, the cell keeps its one list.
    EXPECT_TRUE(grid.editCell(1, 1, {-1, -1}, ui::VkReturn));
    EXPECT_EQ(std::count_if(grid.children().begin(), grid.children().end(),
                            [](const ui::Window* child) { return child->id() == ui::kInPlaceControlId; }),
              1);

    // The chosen colour is stored as index 3. The text becomes "green" without the leading spaces
    // that SetColor adds.
    ASSERT_TRUE(list->userAction("select", "green"));
    grid.endEditing();
    EXPECT_EQ(cell->GetColor(), 3);
    EXPECT_EQ(cell->text(), "green");
    ASSERT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(dialog.ends[0].item.mask, unsigned{ui::GvifText | ui::GvifImage | ui::GvifParam});
    EXPECT_EQ(dialog.ends[0].item.text, "green");
    // The in-place list is gone only after queued messages are pumped, and only then does the cell
    // stop editing.
    ui::pumpMessages();
    EXPECT_EQ(grid.child(ui::kInPlaceControlId), nullptr);
    EXPECT_FALSE(cell->isEditing());
}

TEST_F(GridCellTypesTest, ColourListOffersByBlockAndByLayerOnlyWhenAsked) {
    struct Case {
        int index;
        bool byBlockLayer;
        int selected;
        bool listsByBlock;
    };
    // With the ByBlock/ByLayer option on, entries for 0 and 256 are listed ahead of the colours,
    // which moves colour 1 from position 0 to position 2. A negative index selects ByBlock (0).
    const Case cases[] = {
        {30, false, 30, false}, // not listed: added to the recent colours and selected
        {-4, true, 0, true},    // negative: ByBlock
        {256, true, 256, true},
        {5, false, 5, false},
    };
    for (const Case& c : cases) {
        ui::Window parent;
        ui::Grid host(&parent, 1);
        host.setWindowPos(0, 0, 300, 300, ui::NoZOrder);
        auto* list = new CInPlaceColorList(&host, {0, 0, 100, 20}, 8, 1, 1, c.index, c.byBlockLayer);
        EXPECT_EQ(list->currentColor(), c.selected) << c.index;
        EXPECT_EQ(list->findItemByColorIndex(0) != ui::kListError, c.listsByBlock) << c.index;
        EXPECT_EQ(list->findItemByColorIndex(256) != ui::kListError, c.listsByBlock) << c.index;
        EXPECT_EQ(list->findItemByColorIndex(1), c.listsByBlock ? 2 : 0);
    }
}

TEST_F(GridCellTypesTest, CheckComboEditsWithACheckListOfItsOptions) {
    auto* cell = make<CGridCellCheckCombo>(1, 1, CGridCellCheckCombo::GetThisClass());
    // Three options are offered, and the text "fibre" matches option 1.
    cell->SetOptions({"CAT6", "fibre", "coax"});
    cell->setText("fibre");
    grid.userAction("cell", "1,1");
    grid.userAction("char", "\r");
    auto* list = dynamic_cast<ui::CheckListCombo*>(grid.child(ui::kInPlaceControlId));
    ASSERT_NE(list, nullptr);
    // The check list takes the focus. The item matching the text is selected but not checked, and
    // the list is twelve items high only when there are more items: here its height is 4 rows of
    // 24 plus 17.
    EXPECT_EQ(ui::focusWindow(), list);
    EXPECT_EQ(list->count(), 3);
    EXPECT_FALSE(list->getCheck(1));
    EXPECT_EQ(list->curSel(), 1);
    EXPECT_EQ(list->windowRect().height(), 24 * 4 + 17);
    EXPECT_EQ(list->itemHeight(0), 24);

    // Escape restores the initial text and ends with the key.
    list->userAction("check", "coax 1");
    ui::Message up{list, ui::WmKeyUp, ui::VkEscape, 0};
    ui::dispatchMessage(up);
    ASSERT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(dialog.ends[0].item.text, "fibre");
    EXPECT_EQ(dialog.ends[0].item.param, ui::LParam{ui::VkEscape});
    EXPECT_EQ(dialog.ends[0].item.mask, unsigned{ui::GvifText | ui::GvifParam});
    ui::pumpMessages();

    // Typed text "CAT6;coax" is kept as the cell text, and that edit ends with the Return key.
    ASSERT_TRUE(grid.userAction("edit", "1,1 CAT6;coax"));
    EXPECT_EQ(grid.getItemText(1, 1), "CAT6;coax");
    ASSERT_EQ(dialog.ends.size(), 2u);
    EXPECT_EQ(dialog.ends[1].item.param, ui::LParam{ui::VkReturn});
}

TEST_F(GridCellTypesTest, CheckListEndedByItsCellReportsOnceWhenItLosesTheFocus) {
    auto* cell = make<CGridCellCheckCombo>(1, 1, CGridCellCheckCombo::GetThisClass());
    cell->SetOptions({"a", "b"});
    grid.userAction("cell", "1,1");
    grid.userAction("char", "\r");
    ASSERT_NE(grid.child(ui::kInPlaceControlId), nullptr);
    // The grid ends the edit first, and the list then loses the focus. Only one end record may
    // result.
    grid.endEditing(); // the grid ends the edit, then the list loses the focus
    grid.setFocus();
    ui::pumpMessages();
    EXPECT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(grid.child(ui::kInPlaceControlId), nullptr);
}

TEST_F(GridCellTypesTest, CheckListIsNeverDroppedWiderThan200Pixels) {
    ui::Window parent;
    ui::Grid host(&parent, 1);
    host.setWindowPos(0, 0, 300, 300, ui::NoZOrder);
    // For the short item "ab" the dropped width is 13 + 17 + 7.
    auto* narrow = new CInPlaceCheckList(&host, {0, 0, 20, 20}, ui::CbsDropDown, 8, 1, 1, {"ab"}, "");
    EXPECT_EQ(narrow->droppedWidth(), 13 + 17 + 7);
    // An 80-character item would need far more than 200 pixels, so the width is held at 200.
    auto* wide = new CInPlaceCheckList(&host, {0, 20, 50, 40}, ui::CbsDropDown, 9, 1, 2,
                                       {"short", std::string(80, 'w')}, "");
    EXPECT_EQ(wide->droppedWidth(), 200);
}

TEST_F(GridCellTypesTest, LayerCellOpensAnEmptyList) {
    auto* cell = make<CGridCellLayerCombo>(2, 2, CGridCellLayerCombo::GetThisClass());
    // The layer combo opens a drop list with no items but shows the cell's text.
    cell->setText("0-walls");
    grid.userAction("cell", "2,2");
    grid.userAction("char", "\r");
    auto* list = dynamic_cast<ui::ComboBox*>(grid.child(ui::kInPlaceControlId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->text(), "0-walls");
    EXPECT_EQ(list->style() & ui::CbsKindMask, unsigned{ui::CbsDropDownList});
    // Ending without a choice keeps the text and leaves the cell unmodified.
    grid.endEditing();
    EXPECT_EQ(grid.getItemText(2, 2), "0-walls");
    EXPECT_FALSE(grid.isModified(2, 2));

    CGridCellLayerCombo copy;
    cell->SetStyle(ui::CbsSimple);
    // Copy assignment carries both the text and the style across.
    copy = *cell;
    EXPECT_EQ(copy.text(), "0-walls");
    EXPECT_EQ(copy.GetStyle(), unsigned{ui::CbsSimple});
}

TEST_F(GridCellTypesTest, NormalCellEditsWithAnEditAlignedAsItsText) {
    make<CGridCellNormal>(1, 1, CGridCellNormal::GetThisClass());
    // DtRight on the cell must carry over to the editor's alignment.
    grid.setItemFormat(1, 1, ui::DtRight | ui::DtSingleLine);
    grid.userAction("cell", "1,1");
    // Typing "7" on the focused cell starts the edit, and the typed character becomes the first
    // text.
    grid.userAction("char", "7");
    auto* editor = dynamic_cast<CGInPlaceEditNormal*>(grid.child(ui::kInPlaceControlId));
    ASSERT_NE(editor, nullptr);
    // The low two style bits hold the edit control's alignment, and here they must equal EsRight.
    EXPECT_EQ(editor->style() & 0x3, unsigned{ui::EsRight});
    EXPECT_EQ(grid.getCell(1, 1)->getEditWnd(), nullptr);
    grid.userAction("char", "x"); // a plain edit takes any character
    // Return ends the edit with the typed text "7x". The end record carries VkReturn in param.
    grid.userAction("key", "Return");
    EXPECT_EQ(grid.getItemText(1, 1), "7x");
    ASSERT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(dialog.ends[0].item.param, ui::LParam{ui::VkReturn});
}

} // namespace
