// What `@dlg * show` and `@dlg ID show` print of a dialog: a line per control with its id, kind,
// text and state, the rows of its lists, and nothing changed.
#include "ui/dialog/ControlListing.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Static.h"
#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/grid/Grid.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSummary = 215;
constexpr int kFit = 211;
constexpr int kDevices = 201;
constexpr int kFiles = 214;
constexpr int kTable = 2180;
constexpr int kRooms = 1004;

ui::DialogTemplate catalogueDialog() {
    using ui::ControlTemplate;
    return {"图纸目录生成",
            {100, 100, 400, 300},
            ui::WsCaption | ui::WsPopup | ui::WsVisible,
            {
                ControlTemplate{kSummary,
                                ui::kEditKind,
                                "共找到2个图框\r\n 每页显示11条信息",
                                {10, 10, 200, 60},
                                ui::EsMultiline | ui::EsReadOnly},
                ControlTemplate{kFit, ui::kButtonKind, "布满", {10, 70, 100, 90}, ui::BsAutoCheckBox},
                ControlTemplate{ui::IdOk, ui::kButtonKind, "确定", {10, 200, 90, 220}, ui::BsDefPushButton},
                ControlTemplate{ui::IdCancel, ui::kButtonKind, "取消", {100, 200, 190, 220}, ui::WsDisabled},
            }};
}

struct ControlListingTest : ::testing::Test {
    void SetUp() override {
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        ui::clearRejectedUserActions();
        ASSERT_TRUE(dialog.createModeless());
        // The controls made in code follow the described ones.
        devices.create(&dialog, {10, 100, 200, 120}, kDevices,
                       ui::WsChild | ui::WsVisible | ui::CbsDropDownList);
        rooms.create(&dialog, {10, 130, 200, 150}, kRooms, ui::WsChild | ui::WsVisible | ui::LbsNotify);
        files.create(&dialog, {210, 10, 390, 150}, kFiles, ui::WsChild | ui::WsVisible);
        table.create(&dialog, {210, 160, 390, 190}, kTable, ui::WsChild | ui::WsVisible);
        devices.addString("PDF");
        devices.addString("Fax \"2\"");
        devices.setCurSel(1);
        rooms.addString("101");
        rooms.addString("102");
        rooms.showWindow(false);
        const ui::TreeItem floor = files.insertItem("二层");
        files.insertItem("plan.dwg", floor);
        files.expand(floor, ui::TveExpand);
        files.selectItem(floor);
        table.setRowCount(2);
        table.setColumnCount(2);
        table.setFixedRowCount(1);
        table.setItemText(0, 0, "目录属性ID");
        table.setItemText(0, 1, "图纸属性ID");
        table.setItemText(1, 0, "#TH");
        table.setItemText(1, 1, "TH");
        dialog.checkDlgButton(kFit, ui::BstChecked);
    }
    void TearDown() override { shared::InputQueue::instance().clear(); }

    bool show(const std::string& control) {
        return dialog.performUserAction(ui::dialogAction(control, "show"));
    }

    ui::Dialog dialog{catalogueDialog()};
    ui::ComboBox devices{ui::Window::Deferred{}};
    ui::ListBox rooms{ui::Window::Deferred{}};
    ui::TreeControl files{ui::Window::Deferred{}};
    ui::Grid table{ui::Window::Deferred{}};
};

TEST_F(ControlListingTest, TheWholeDialogListsEveryControlInTheOrderMadeWithItsRows) {
    EXPECT_TRUE(show("*"));
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[dialog \"图纸目录生成\"]\n"
              "215 edit \"共找到2个图框\\r\\n 每页显示11条信息\", read-only, at 10,10 size 190x50\n"
              "211 check box \"布满\", checked, at 10,70 size 90x20\n"
              "1 default button \"确定\", at 10,200 size 80x20\n"
              "2 button \"取消\", disabled, at 100,200 size 90x20\n"
              "201 drop-down list \"Fax \\\"2\\\"\", at 10,100 size 190x20\n"
              "  entry 0: \"PDF\"\n"
              "  entry 1: \"Fax \\\"2\\\"\" selected\n"
              "1004 list box, hidden, at 10,130 size 190x20\n"
              "  entry 0: \"101\"\n"
              "  entry 1: \"102\"\n"
              "214 tree, at 210,10 size 180x140\n"
              "  item \"二层\" selected expanded\n"
              "    item \"plan.dwg\"\n"
              "2180 grid, 2 rows, 2 columns, 1 fixed rows, 0 fixed columns, at 210,160 size 180x30\n"
              "  row 0: \"目录属性ID\" | \"图纸属性ID\"\n"
              "  row 1: \"#TH\" | \"TH\"\n"
              "[end dialog]");
}

TEST_F(ControlListingTest, OneControlIsListedAloneHiddenOrNotAndNothingChanges) {
    EXPECT_TRUE(show("215"));
    EXPECT_TRUE(show("1004"));
    EXPECT_TRUE(show("ok"));
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[dialog \"图纸目录生成\"]\n215 edit \"共找到2个图框\\r\\n 每页显示11条信息\", "
              "read-only, at 10,10 size 190x50\n[end dialog]"
              "\n[dialog \"图纸目录生成\"]\n1004 list box, hidden, at 10,130 size 190x20\n  entry 0: "
              "\"101\"\n  entry 1: "
              "\"102\"\n[end dialog]"
              "\n[dialog \"图纸目录生成\"]\n1 default button \"确定\", at 10,200 size 80x20\n[end dialog]");
    EXPECT_EQ(devices.curSel(), 1);
    EXPECT_EQ(ui::focusWindow() == &devices, false);
    EXPECT_TRUE(ui::rejectedUserActions().empty());
}

// Controls of one kind and caption are told apart by where they stand: each lists its place in its
// parent as it stands now, after a move too, and a window inside a control its place in that control.
TEST_F(ControlListingTest, EachControlListsItsPlaceInItsParent) {
    const unsigned radio = ui::WsChild | ui::WsVisible | ui::BsAutoRadioButton;
    ui::Button upper{ui::Window::Deferred{}};
    ui::Button lower{ui::Window::Deferred{}};
    ui::Static inside{ui::Window::Deferred{}};
    ASSERT_TRUE(upper.create(&dialog, ui::rectAt(220, 200, 40, 20), 301, radio, "单选1"));
    ASSERT_TRUE(lower.create(&dialog, ui::rectAt(220, 230, 40, 20), 302, radio, "单选1"));
    ASSERT_TRUE(inside.create(&upper, ui::rectAt(2, 3, 10, 8), 303, ui::WsChild | ui::WsVisible, "1"));
    lower.moveWindow(ui::rectAt(270, 230, 50, 25));
    EXPECT_TRUE(show("301"));
    EXPECT_TRUE(show("302"));
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[dialog \"图纸目录生成\"]\n301 radio button \"单选1\", unchecked, at 220,200 size 40x20\n"
              "  303 static \"1\", at 2,3 size 10x8\n[end dialog]"
              "\n[dialog \"图纸目录生成\"]\n302 radio button \"单选1\", unchecked, at 270,230 size 50x25\n"
              "[end dialog]");
}

TEST_F(ControlListingTest, AControlTheDialogLacksIsRefused) {
    EXPECT_FALSE(show("999"));
    ASSERT_EQ(ui::rejectedUserActions().size(), 1u);
    EXPECT_EQ(ui::rejectedUserActions()[0].reason,
              "dialog \"图纸目录生成\" cannot take show on control 999: no such control");
}

TEST_F(ControlListingTest, ARefusedChoiceNamesTheEntriesOnOffer) {
    EXPECT_FALSE(dialog.performUserAction(ui::dialogAction("201", "select", "A3")));
    EXPECT_FALSE(dialog.performUserAction(ui::dialogAction("214", "select", "三层")));
    ASSERT_EQ(ui::rejectedUserActions().size(), 2u);
    EXPECT_EQ(
        ui::rejectedUserActions()[0].reason,
        "dialog \"图纸目录生成\" cannot take select \"A3\" on control 201: the control does not take it: it "
        "offers \"PDF\", \"Fax \\\"2\\\"\"");
    EXPECT_EQ(ui::rejectedUserActions()[1].reason, "dialog \"图纸目录生成\" cannot take select \"三层\" on "
                                                   "control 214: the control does not take it: it "
                                                   "offers \"二层\", \"plan.dwg\"");
    // An empty list says so; a choice by index names nothing.
    devices.resetContent();
    EXPECT_FALSE(dialog.performUserAction(ui::dialogAction("201", "select", "PDF")));
    EXPECT_FALSE(dialog.performUserAction(ui::dialogAction("201", "index", "3")));
    EXPECT_EQ(
        ui::rejectedUserActions()[2].reason,
        "dialog \"图纸目录生成\" cannot take select \"PDF\" on control 201: the control does not take it: it "
        "offers no entries");
    EXPECT_EQ(ui::rejectedUserActions()[3].reason,
              "dialog \"图纸目录生成\" cannot take index \"3\" on control 201: the control does not take it");
}

} // namespace
