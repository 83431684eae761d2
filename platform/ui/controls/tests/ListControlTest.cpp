/*
 * Tests the report-style list control: columns and rows with per-column texts, and the
 * LvnItemChanged notifications the owner receives through WmNotify when the user selects or checks
 * rows.
 */
#include "ui/controls/ListControl.h"

#include <gtest/gtest.h>

namespace {

// Records the row changes its list control reports.
class Owner : public ui::Window {
public:
    // One LvnItemChanged report: the row, followed by its state after and before the change.
    struct Change {
        int item;
        unsigned newState;
        unsigned oldState;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify) {
            // The notification structure arrives as a pointer packed in lParam.
            const auto* notify = ui::fromLParam<ui::ListViewNotify>(lParam);
            if (notify->header.code == ui::LvnItemChanged)
                changes.push_back({notify->item, notify->newState, notify->oldState});
        }
        return Window::windowProc(message, wParam, lParam);
    }
};

TEST(ListControlTest, ColumnsAndRowsKeepTheirTexts) {
    ui::ListControl list;
    // Column and row indexes past the end are placed at the end, and the return value is where
    // they went.
    EXPECT_EQ(list.insertColumn(0, "Room", ui::LvcfmtLeft, 80), 0);
    EXPECT_EQ(list.insertColumn(5, "Points", ui::LvcfmtRight, 40), 1);
    EXPECT_EQ(list.insertItem(0, "101"), 0);
    EXPECT_EQ(list.insertItem(9, "102"), 1);
    EXPECT_TRUE(list.setItemText(1, 1, "12"));
    // Setting a text fails for a column or a row that does not exist.
    EXPECT_FALSE(list.setItemText(1, 2, "x"));
    EXPECT_FALSE(list.setItemText(2, 0, "x"));
    // A column inserted in the middle shifts the texts after it.
    list.insertColumn(1, "Floor");
    EXPECT_EQ(list.itemText(1, 2), "12");
    EXPECT_EQ(list.itemText(1, 1), "");
    EXPECT_EQ(list.columnHeading(2), "Points");
    EXPECT_EQ(list.columnFormat(2), ui::LvcfmtRight);
    EXPECT_EQ(list.columnWidth(0), 80);
    // Deleting the middle column shifts the later texts back.
    list.deleteColumn(1);
    EXPECT_EQ(list.itemText(1, 1), "12");
    list.setItemData(1, 42);
    EXPECT_EQ(list.findItem(-1, "102"), 1);
    EXPECT_EQ(list.itemData(list.findItem(-1, "102")), 42u);
    EXPECT_TRUE(list.deleteItem(0));
    EXPECT_EQ(list.itemText(0, 0), "102");
}

TEST(ListControlTest, UserSelectionAndChecksAreReportedToTheOwner) {
    Owner owner;
    // With LvsSingleSel, selecting one row deselects the other.
    ui::ListControl list(&owner, 50, ui::WsChild | ui::WsVisible | ui::LvsReport | ui::LvsSingleSel);
    list.setExtendedStyle(ui::LvsExCheckBoxes | ui::LvsExFullRowSelect);
    list.insertColumn(0, "Name");
    for (const char* text : {"a", "b", "c"})
        list.insertItem(list.itemCount(), text);
    list.setSelected(0, true);
    ASSERT_TRUE(list.userAction("select", "C"));
    EXPECT_EQ(list.selectedItems(), (std::vector<int>{2}));
    ASSERT_TRUE(list.userAction("check", "1 1"));
    EXPECT_TRUE(list.getCheck(1));
    // Each state includes the check image state. Selecting row 2 first reports row 0 losing
    // LvisSelected, then row 2 gaining it, and the check turns row 1 from LvisUnchecked to
    // LvisChecked. The earlier setSelected by code is not among the reports.
    EXPECT_EQ(owner.changes, (std::vector<Owner::Change>{
                                 {0, ui::LvisUnchecked, ui::LvisSelected | ui::LvisUnchecked},
                                 {2, ui::LvisSelected | ui::LvisUnchecked, ui::LvisUnchecked},
                                 {1, ui::LvisChecked, ui::LvisUnchecked},
                             }));
    // A "check" value is a row followed by 0 or 1; row 3 does not exist and "x" is not a state.
    EXPECT_FALSE(list.userAction("check", "3 1"));
    EXPECT_FALSE(list.userAction("check", "1 x"));
    // An "index" past the three rows fails, while a valid one selects only that row.
    EXPECT_FALSE(list.userAction("index", "3"));
    EXPECT_TRUE(list.userAction("index", "1"));
    EXPECT_EQ(list.selectedItems(), (std::vector<int>{1}));
}

} // namespace
