// The shared dialog controls together in one modal dialog run by the input stream, as a user works
// it: the grid edited cell by cell with each cell type, entries dragged between two list boxes with
// the mouse, the date changed with digits and an arrow key, then OK or escape.

#include "services/CGridCellNormal.h"
#include "services/CInterDragListBox.h"
#include "services/CVDateTimeEdit.h"
#include "services/FGridDataSet.h"

#include "shared/ScriptParser.h"
#include "testing/Input.h"
#include "ui/controls/Button.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/grid/Grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kGrid = 1001;
constexpr int kLeft = 1010;
constexpr int kRight = 1011;
constexpr int kDate = 1020;

// Row 0 holds the headings; row 1 one cell of each type.
enum Column : int { Name, Wired, Color, Cable, Count, Length, Columns };

constexpr unsigned kExtended = ui::LbsNotify | ui::LbsExtendedSel | ui::WsTabStop;

ui::DialogTemplate sharedControlsDialog() {
    using ui::ControlTemplate;
    const unsigned tab = ui::WsTabStop;
    return {
        "Wiring",
        {100, 100, 800, 500},
        ui::WsCaption | ui::WsPopup | ui::WsVisible,
        {
            ControlTemplate{kGrid, "grid", "", {10, 10, 610, 58}, tab},
            ControlTemplate{kLeft, "listbox", "", {10, 80, 110, 160}, kExtended},
            ControlTemplate{kRight, "listbox", "", {200, 80, 300, 160}, kExtended},
            ControlTemplate{kDate, ui::kEditKind, "", {10, 180, 200, 200}, tab},
            ControlTemplate{ui::IdOk, ui::kButtonKind, "OK", {10, 220, 90, 240}, tab | ui::BsDefPushButton},
            ControlTemplate{ui::IdCancel, ui::kButtonKind, "Cancel", {100, 220, 190, 240}, tab},
        }};
}

struct Entry {
    const char* text;
    ui::ItemData data;
};

// What the dialog read back from its controls when the user pressed OK.
struct Readback {
    std::string name;
    bool wired = false;
    int color = -1;
    std::string cable;
    int count = 0;
    double length = 0;
    std::vector<std::string> left;
    std::vector<std::string> right;
    std::string date;
};

// The list's entries as "text/item data", in their order.
std::vector<std::string> entries(const ui::ListBox& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.count(); ++i)
        result.push_back(list.itemText(i) + "/" + std::to_string(list.itemData(i)));
    return result;
}

// A dialog as a module writes one: it attaches the system's controls to its items, fills them in
// onInitDialog and reads them back in onOK.
class SharedControlsDialog : public ui::Dialog {
public:
    SharedControlsDialog() : Dialog(sharedControlsDialog()) {}

    ui::Grid grid{Deferred{}};
    CInterDragListBox left{Deferred{}};
    CInterDragListBox right{Deferred{}};
    CVDateTimeEdit date;
    std::optional<Readback> readback;

protected:
    bool onInitDialog() override {
        subclassDlgItem(kGrid, grid);
        subclassDlgItem(kLeft, left);
        subclassDlgItem(kRight, right);
        subclassDlgItem(kDate, date);
        fillGrid();
        fill(left, {{"CAT6", 6}, {"coax", 75}, {"fibre", 9}, {"phone", 2}});
        fill(right, {{"speaker", 40}, {"camera", 50}, {"amplifier", 30}});
        return Dialog::onInitDialog();
    }

    void onOK() override {
        Readback read;
        FGridDataSet::GetStr(&grid, 1, Name, read.name);
        FGridDataSet::GetCheck(&grid, 1, Wired, read.wired);
        FGridDataSet::GetColor(&grid, 1, Color, read.color);
        FGridDataSet::GetStr(&grid, 1, Cable, read.cable);
        FGridDataSet::Getint(&grid, 1, Count, read.count);
        FGridDataSet::Getdouble(&grid, 1, Length, read.length);
        read.left = entries(left);
        read.right = entries(right);
        read.date = date.text();
        readback = read;
        Dialog::onOK();
    }

private:
    void fillGrid() {
        grid.setRowCount(2);
        grid.setColumnCount(Columns);
        grid.setFixedRowCount(1);
        for (int col = 0; col < Columns; ++col)
            grid.setColumnWidth(col, 100);
        grid.setRowHeight(0, 24);
        grid.setRowHeight(1, 24);
        const char* headings[] = {"Name", "Wired", "Colour", "Cable", "Count", "Length"};
        for (int col = 0; col < Columns; ++col)
            FGridDataSet::SetStr(&grid, 0, col, std::string(headings[col]));
        FGridDataSet::SetStr(&grid, 1, Name, std::string("riser"));
        FGridDataSet::SetCheck(&grid, 1, Wired, false);
        FGridDataSet::SetColor(&grid, 1, Color, 1, true);
        FGridDataSet::SetList(&grid, 1, Cable, std::string("CAT6"), {"CAT6", "coax", "fibre"}, true);
        grid.setCellType(1, Count, CGridCellNormal::GetThisClass());
        FGridDataSet::SetStr(&grid, 1, Count, 0);
        FGridDataSet::SetStr(&grid, 1, Length, 2.5, 2);
        grid.setModified(false);
    }

    static void fill(ui::ListBox& list, const std::vector<Entry>& items) {
        for (const Entry& item : items)
            list.setItemData(list.addString(item.text), item.data);
    }
};

using testsupport::feed;

// Each cell type in turn; the count typed digit by digit into the cell's editor and ended with
// Enter; at the end a change to the name typed and taken back with Escape.
constexpr std::string_view kEditGrid = "@dlg 1001 edit 1,0 二层 配线\n"
                                       "@dlg 1001 click 1,1,8,8\n"
                                       "@dlg 1001 edit 1,2 green\n"
                                       "@dlg 1001 edit 1,3 fibre\n"
                                       "@dlg 1001 cell 1,4\n"
                                       "@dlg 1001 char 1\n"
                                       "@dlg 1001 char 2\n"
                                       "@dlg 1001 key Return\n"
                                       "@dlg 1001 edit 1,5 3.75\n"
                                       "@dlg 1001 cell 1,0\n"
                                       "@dlg 1001 char zz\n"
                                       "@dlg 1001 key Escape\n";

// List entries are 16 pixels high: entry i spans i * 16 to i * 16 + 15 of its list. CAT6 and
// fibre (entries 0 and 2) are selected with a click and a Control-click and dragged together onto
// the lower half of the other list's second entry; then speaker is clicked alone there and dragged
// below the last entry of the first list.
constexpr std::string_view kStartDrag = "@dlg 1010 lbuttondown 5,2\n"
                                        "@dlg 1010 lbuttonup 5,2\n"
                                        "@dlg 1010 ctrl down\n"
                                        "@dlg 1010 lbuttondown 5,34\n"
                                        "@dlg 1010 lbuttonup 5,34\n"
                                        "@dlg 1010 ctrl up\n"
                                        "@dlg 1010 lbuttondown 5,34\n"
                                        "@dlg 1010 mousemove 5,42\n"
                                        "@dlg 1011 mousemove 5,26\n";
constexpr std::string_view kEndDrags = "@dlg 1011 lbuttonup 5,26\n"
                                       "@dlg 1011 lbuttondown 5,2\n"
                                       "@dlg 1011 lbuttonup 5,2\n"
                                       "@dlg 1011 lbuttondown 5,2\n"
                                       "@dlg 1011 mousemove 5,10\n"
                                       "@dlg 1010 mousemove 5,60\n"
                                       "@dlg 1010 lbuttonup 5,60\n";

// The day typed as 0 and 5, then the month stepped up with the arrow key.
constexpr std::string_view kChangeDate = "@dlg 1020 sel 8,8\n"
                                         "@dlg 1020 type 05\n"
                                         "@dlg 1020 sel 5,5\n"
                                         "@dlg 1020 key Up\n";

struct SharedControlsDialogTest : ::testing::Test {
    void SetUp() override {
        shared::InputQueue::instance().clear();
        ui::clearRejectedUserActions();
        ui::releaseKeys();
        os::Clock::fix({2010, 2, 22, 9, 30, 15, 0, 1});
    }
    void TearDown() override {
        os::Clock::release();
        shared::InputQueue::instance().clear();
        ui::releaseKeys();
    }
    std::vector<std::string> rejected() const {
        std::vector<std::string> reasons;
        for (const ui::RejectedAction& action : ui::rejectedUserActions())
            reasons.push_back(action.reason);
        return reasons;
    }
    SharedControlsDialog dialog;
};

TEST_F(SharedControlsDialogTest, UserFillsEveryControlAndPressesOk) {
    feed(std::string(kEditGrid) + std::string(kStartDrag) + std::string(kEndDrags) +
         std::string(kChangeDate) + "@dlg ok click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_EQ(rejected(), std::vector<std::string>{});
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
    ASSERT_TRUE(dialog.readback);
    const Readback& read = *dialog.readback;
    EXPECT_EQ(read.name, "二层 配线");
    EXPECT_TRUE(read.wired);
    EXPECT_EQ(read.color, 3);
    EXPECT_EQ(read.cable, "fibre");
    EXPECT_EQ(read.count, 12);
    EXPECT_DOUBLE_EQ(read.length, 3.75);
    EXPECT_EQ(read.left, (std::vector<std::string>{"coax/75", "phone/2", "speaker/40"}));
    EXPECT_EQ(read.right, (std::vector<std::string>{"camera/50", "CAT6/6", "fibre/9", "amplifier/30"}));
    EXPECT_EQ(read.date, "2010-03-05");
}

TEST_F(SharedControlsDialogTest, EscapeInTheMiddleOfADragCancelsWithoutReadingBack) {
    feed(std::string(kEditGrid) + std::string(kStartDrag) + "*cancel*\n" + std::string(kEndDrags) +
         "@dlg ok click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdCancel);
    EXPECT_EQ(dialog.result(), ui::IdCancel);
    EXPECT_FALSE(dialog.readback);
    EXPECT_FALSE(dialog.hasWindow());
    // The drag ended with the dialog: nothing moved and the mouse is free.
    EXPECT_EQ(ui::captureWindow(), nullptr);
    EXPECT_EQ(dialog.left.dragState(), CDragListBoxEx::DragIdle);
    EXPECT_EQ(entries(dialog.left), (std::vector<std::string>{"CAT6/6", "coax/75", "fibre/9", "phone/2"}));
    EXPECT_EQ(entries(dialog.right), (std::vector<std::string>{"speaker/40", "camera/50", "amplifier/30"}));
    // The actions after the escape are left for whoever reads next.
    const shared::InputItem next = shared::InputQueue::instance().pop();
    EXPECT_EQ(next.args, (std::vector<std::string>{"1011", "lbuttonup", "5,26"}));
}

} // namespace
