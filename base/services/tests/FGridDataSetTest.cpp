/*
 * Tests FGridDataSet's static helpers that write and read grid cells, plus CBasedlg's combo-box
 * filling and edit-focus helpers. The fixture lays out a 400 by 200 grid of three rows and three
 * columns, with row 0 fixed, inside a plain window. Each test writes through SetStr, SetCheck,
 * SetColor or SetList and reads back through the matching getter or the cell object itself.
 * Getters exist both as returning forms and as forms that fill a reference, and both are
 * exercised.
 */
#include "services/FGridDataSet.h"
#include "services/CBasedlg.h"
#include "services/CGridCellCheck.h"
#include "services/CGridComboCells.h"
#include "ui/grid/GridComboCell.h"

#include <gtest/gtest.h>

namespace {

class FGridDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setWindowPos(0, 0, 400, 200, ui::NoZOrder);
        grid.setRowCount(3);
        grid.setColumnCount(3);
        grid.setFixedRowCount(1);
    }
    ui::Window dialog;
    // The grid's parent must be declared before the grid, because members are constructed in
    // declaration order.
    ui::Grid grid{&dialog, 1};
};

TEST_F(FGridDataSetTest, SetStrWritesTheSharedTextForms) {
    // SetStr has text, integer and double forms. The double form takes a precision, so 2.5 with 2
    // reads back as "2.50".
    FGridDataSet::SetStr(&grid, 1, 0, std::string("text"));
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 0), "text");
    FGridDataSet::SetStr(&grid, 1, 1, -3);
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 1), "-3");
    FGridDataSet::SetStr(&grid, 1, 2, 2.5, 2);
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 2), "2.50");
    FGridDataSet::SetStr(&grid, 1, 2, 2.5, 7);
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 2), "");
    // Writing through SetStr sets the cell's modified mark.
    EXPECT_TRUE(grid.isModified(1, 1));
    FGridDataSet::SetStr(&grid, 0, 0, std::string("heading")); // fixed cells take texts too
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 0, 0), "heading");
}

TEST_F(FGridDataSetTest, NumbersAreReadAsTheLongestPrefix) {
    // Getint and Getdouble read the longest numeric prefix of the text: "12abc" gives 12, "1.5m"
    // gives 1.5, and an empty cell gives 0.
    FGridDataSet::SetStr(&grid, 1, 0, std::string("12abc"));
    FGridDataSet::SetStr(&grid, 1, 1, std::string("1.5m"));
    EXPECT_EQ(FGridDataSet::Getint(&grid, 1, 0), 12);
    EXPECT_EQ(FGridDataSet::Getint(&grid, 2, 2), 0);
    EXPECT_DOUBLE_EQ(FGridDataSet::Getdouble(&grid, 1, 1), 1.5);
    int integer = -1;
    double real = -1;
    std::string text = "x";
    FGridDataSet::Getint(&grid, 1, 0, integer);
    FGridDataSet::Getdouble(&grid, 1, 1, real);
    FGridDataSet::GetStr(&grid, 1, 1, text);
    EXPECT_EQ(integer, 12);
    EXPECT_DOUBLE_EQ(real, 1.5);
    EXPECT_EQ(text, "1.5m");
}

TEST_F(FGridDataSetTest, CellsOutsideTheGridAreLeftAloneAndReadEmpty) {
    // Each row or column outside the grid, negative ones included, is ignored by the setters,
    // which leave no modified mark. Getters for such cells give "", 0 or false.
    FGridDataSet::SetStr(&grid, 5, 0, std::string("x"));
    FGridDataSet::SetCheck(&grid, 5, 0, true);
    FGridDataSet::SetColor(&grid, 0, 9, 1, true);
    FGridDataSet::SetList(&grid, -1, 0, std::string("a"), {"a"}, true);
    EXPECT_FALSE(grid.isModified());
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 5, 0), "");
    EXPECT_EQ(FGridDataSet::Getint(&grid, 5, 0), 0);
    EXPECT_FALSE(FGridDataSet::GetCheck(&grid, 5, 0));
    EXPECT_EQ(FGridDataSet::GetColor(&grid, 0, 9), 0);
    // A cell of another type reads as unchecked and colour 0.
    EXPECT_FALSE(FGridDataSet::GetCheck(&grid, 1, 1));
    EXPECT_EQ(FGridDataSet::GetColor(&grid, 1, 1), 0);
}

TEST_F(FGridDataSetTest, SetCheckMakesAFreshCheckCellKeepingTheText) {
    // SetCheck replaces the cell with a new check cell and carries the existing text over.
    FGridDataSet::SetStr(&grid, 1, 1, std::string("label"));
    FGridDataSet::SetCheck(&grid, 1, 1, true);
    auto* first = dynamic_cast<CGridCellCheck*>(grid.getCell(1, 1));
    ASSERT_NE(first, nullptr);
    // A raw state of 5 still reads as 1 through the integer getter.
    first->SetCheck(5);
    int asInt = -1;
    FGridDataSet::GetCheck(&grid, 1, 1, asInt);
    EXPECT_EQ(asInt, 1);
    // A listing of what the user sees shows the box's state beside the text.
    EXPECT_EQ(first->shownState(), "checked");

    // Each SetCheck call builds a fresh cell, so pointers to the earlier cell must not be kept.
    FGridDataSet::SetCheck(&grid, 1, 1, false);
    const auto* second = dynamic_cast<CGridCellCheck*>(grid.getCell(1, 1));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetCheck(), 0);
    EXPECT_EQ(second->text(), "label");
    EXPECT_EQ(second->shownState(), "unchecked");
    bool checked = true;
    FGridDataSet::GetCheck(&grid, 1, 1, checked);
    EXPECT_FALSE(checked);
}

TEST_F(FGridDataSetTest, SetColorShowsTheNameAndKeepsTheModifiedMark) {
    // Colour 256 is shown as "  ByLayer" with two leading spaces. The final false leaves the
    // ByBlock/ByLayer option off, and SetColor does not set the modified mark.
    FGridDataSet::SetColor(&grid, 1, 2, 256, false);
    const auto* cell = dynamic_cast<CGridCellColorCombo*>(grid.getCell(1, 2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "  ByLayer");
    EXPECT_FALSE(cell->GetByBlockLayer());
    EXPECT_FALSE(grid.isModified(1, 2));
    short narrow = 0;
    // Both the short and the int forms of GetColor return the index, here 256 and 1.
    FGridDataSet::GetColor(&grid, 1, 2, narrow);
    EXPECT_EQ(narrow, 256);
    FGridDataSet::SetColor(&grid, 1, 2, 1, true);
    int index = 0;
    FGridDataSet::GetColor(&grid, 1, 2, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 2), "  red");
    EXPECT_EQ(FGridDataSet::GetStr(&grid, 1, 2), grid.getCell(1, 2)->text());
}

TEST_F(FGridDataSetTest, SetListMakesAComboCellWithItsOptionsAndValue) {
    std::vector<std::string> options{"one", "two"};
    // A false last argument gives a drop-down that accepts typed text. The value does not have to
    // be one of the options.
    FGridDataSet::SetList(&grid, 1, 0, std::string("three"), options, false);
    const auto* cell = dynamic_cast<ui::GridComboCell*>(grid.getCell(1, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "three");
    EXPECT_EQ(cell->style(), unsigned{ui::CbsDropDown});
    options.push_back("later"); // the cell keeps its own copy
    EXPECT_EQ(cell->options(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(grid.isModified(1, 0));

    // A true last argument gives a drop list. Number values are written as text, so 7 becomes "7"
    // and 0.5 becomes "0.500000".
    FGridDataSet::SetList(&grid, 1, 1, 7, options, true);
    EXPECT_EQ(grid.getItemText(1, 1), "7");
    EXPECT_EQ(dynamic_cast<ui::GridComboCell*>(grid.getCell(1, 1))->style(), unsigned{ui::CbsDropDownList});
    FGridDataSet::SetList(&grid, 1, 2, 0.5, options, true);
    EXPECT_EQ(grid.getItemText(1, 2), "0.500000");
}

TEST_F(FGridDataSetTest, AListCellThatIsNoDropListTakesATypedValue) {
    // Typed text that is not an option is kept, and so is a typed option.
    FGridDataSet::SetList(&grid, 1, 0, std::string("one"), {"one", "two"}, false);
    ASSERT_TRUE(grid.userAction("edit", "1,0 free text"));
    EXPECT_EQ(grid.getItemText(1, 0), "free text");
    ASSERT_TRUE(grid.userAction("edit", "1,0 two"));
    EXPECT_EQ(grid.getItemText(1, 0), "two");
}

TEST(CBasedlgTest, AddsedataSelectsTheLastEqualItemOrTheFirst) {
    // Each case lists the items, the value sought, and the selection expected.
    struct Case {
        std::vector<std::string> items;
        std::string value;
        int selected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, "x", 0},
        {{"a", "b", "a"}, "a", 2},
        {{"a", "B"}, "b", 0}, // exact, case-sensitive
        {{}, "a", ui::kListError},
    };
    for (const Case& c : cases) {
        ui::ComboBox box;
        CBasedlg::addsedata(&c.items, c.value, box);
        EXPECT_EQ(box.count(), static_cast<int>(c.items.size()));
        EXPECT_EQ(box.curSel(), c.selected) << c.value;
    }
}

TEST(CBasedlgTest, AddsedataAppendsToAFilledBoxAndIgnoresANullList) {
    ui::ComboBox box;
    box.addString("old");
    // A null list adds nothing and changes no selection.
    CBasedlg::addsedata(nullptr, "old", box);
    EXPECT_EQ(box.count(), 1);
    const std::vector<std::string> items{"x", "y"};
    // The box now holds old, x and y. The value "y" is at position 1 of the list, and position 1
    // of the box is "x".
    CBasedlg::addsedata(&items, "y", box);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(box.curSel()), "x"); // the position counts from the start of the box
}

TEST(CBasedlgTest, SetFocusSelectsTheWholeText) {
    ui::Window dialog;
    ui::Edit edit(&dialog, 5);
    edit.setWindowText("hello");
    // The edit gets the focus with all five characters selected and is scrolled to the end.
    CBasedlg::SetFocus(edit);
    EXPECT_EQ(ui::focusWindow(), &edit);
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{0, 5}));
    EXPECT_EQ(edit.scrolledTo(), 5);
}

} // namespace
