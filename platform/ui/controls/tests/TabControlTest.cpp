// The tab control: tabs inserted and deleted with the selection following its tab, the user's
// choice of a tab asking and telling the owner, and the control a dialog description makes.

#include "ui/controls/TabControl.h"

#include "ui/dialog/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the tab control's notifications as "changing N" and "change N" (the selection when the
// owner hears it); answers the question before a change with `keep`.
class Owner : public ui::Window {
public:
    Owner() { setWindowPos(0, 0, 400, 300, ui::NoZOrder); }
    ui::TabControl* tabs = nullptr;
    ui::LResult keep = 0;
    std::vector<std::string> seen;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message != ui::WmNotify)
            return Window::windowProc(message, wParam, lParam);
        const auto* header = ui::fromLParam<ui::NotifyHeader>(lParam);
        const std::string selected = std::to_string(tabs->curSel());
        if (header->code == ui::TcnSelChanging) {
            seen.push_back("changing " + selected);
            return keep;
        }
        if (header->code == ui::TcnSelChange)
            seen.push_back("change " + selected);
        return 0;
    }
};

struct TabFixture : ::testing::Test {
    Owner owner;
    ui::TabControl tabs{&owner, 226};

    void SetUp() override {
        owner.tabs = &tabs;
        tabs.setWindowPos(0, 23, 400, 277, ui::NoZOrder);
    }
};

TEST_F(TabFixture, TabsKeepTheirOrderAndTheSelectionFollowsItsTab) {
    EXPECT_EQ(tabs.curSel(), -1);
    EXPECT_EQ(tabs.insertItem(0, "基本数据2"), 0);
    EXPECT_EQ(tabs.curSel(), 0); // the first tab is selected
    EXPECT_EQ(tabs.insertItem(0, "基本数据1"), 0);
    EXPECT_EQ(tabs.insertItem(9, "汇总表"), 2); // past the end: at the end
    EXPECT_EQ(tabs.insertItem(-1, "x"), -1);
    EXPECT_EQ(tabs.itemCount(), 3);
    EXPECT_EQ(tabs.itemText(0), "基本数据1");
    EXPECT_EQ(tabs.itemText(3), "");
    EXPECT_EQ(tabs.curSel(), 1); // still "基本数据2"
    EXPECT_EQ(tabs.setCurSel(2), 1);
    EXPECT_EQ(tabs.setCurSel(5), -1);
    EXPECT_EQ(tabs.curSel(), 2);
    EXPECT_TRUE(tabs.setItemText(2, "全系统基本表"));
    EXPECT_FALSE(tabs.setItemText(3, "x"));
    EXPECT_TRUE(tabs.deleteItem(0));
    EXPECT_EQ(tabs.curSel(), 1);
    EXPECT_TRUE(tabs.deleteItem(1));
    EXPECT_EQ(tabs.curSel(), -1); // its tab went
    EXPECT_FALSE(tabs.deleteItem(1));
    tabs.deleteAllItems();
    EXPECT_EQ(tabs.itemCount(), 0);
    EXPECT_TRUE(owner.seen.empty()); // changes by code tell nobody
}

TEST_F(TabFixture, TheUsersChoiceAsksAndTellsTheOwner) {
    for (const char* text : {"基本数据1", "基本数据2", "汇总表", "全系统基本表"})
        tabs.insertItem(tabs.itemCount(), text);
    const struct {
        const char* value;
        ui::LResult keep;
        bool done;
        std::vector<std::string> seen;
        int selected;
    } cases[] = {
        {"2", 0, true, {"changing 0", "change 2"}, 2},
        {"2", 0, true, {}, 2},             // the tab showing already
        {"3", 1, true, {"changing 2"}, 2}, // the owner keeps its tab
        {"4", 0, false, {}, 2},
        {"x", 0, false, {}, 2},
        {"0", 0, true, {"changing 2", "change 0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        owner.seen.clear();
        owner.keep = c.keep;
        EXPECT_EQ(tabs.userAction("select", c.value), c.done);
        EXPECT_EQ(owner.seen, c.seen);
        EXPECT_EQ(tabs.curSel(), c.selected);
    }
}

TEST(TabControlTest, ADialogDescriptionNamingTheKindMakesATabControl) {
    ui::Dialog dialog(ui::DialogTemplate{"Report",
                                         {0, 0, 400, 300},
                                         ui::WsPopup,
                                         {{226, ui::kTabKind, "", {0, 23, 400, 300}, ui::WsVisible}}});
    ASSERT_TRUE(dialog.createModeless());
    EXPECT_NE(dynamic_cast<ui::TabControl*>(dialog.control(226)), nullptr);
    dialog.destroyWindow();
}

} // namespace
