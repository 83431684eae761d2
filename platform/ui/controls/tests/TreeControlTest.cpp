// The tree control: items under parents in order, item data, deletion of a branch, expansion, the
// layout a hit test reads, and what the user's clicks tell the owner.

#include "ui/controls/TreeControl.h"

#include "ui/controls/Cursor.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the tree's notifications as "code item" (the selected item's text for a selection
// change, the item under the cursor for a right-click); answers double-clicks with `dblClkAnswer`.
class Owner : public ui::Window {
public:
    Owner() { setWindowPos(0, 0, 400, 300, ui::NoZOrder); }
    ui::TreeControl* tree = nullptr;
    ui::LResult dblClkAnswer = 0;
    std::vector<std::string> seen;
    unsigned lastSelectionAction = 0xFFFF; // how the last selection change came about

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message != ui::WmNotify)
            return Window::windowProc(message, wParam, lParam);
        const auto* notify = ui::fromLParam<ui::TreeViewNotify>(lParam);
        switch (notify->header.code) {
        case ui::TvnSelChanged:
            lastSelectionAction = notify->action;
            seen.push_back("selchanged " + tree->itemText(notify->oldItem) + ">" +
                           tree->itemText(notify->newItem));
            return 0;
        case ui::TvnItemExpanded:
            seen.push_back(std::string(notify->action == ui::TveExpand ? "expanded " : "collapsed ") +
                           tree->itemText(notify->newItem));
            return 0;
        case ui::NmRClick: {
            const ui::TreeItem hit = tree->hitTest(tree->screenToClient(ui::cursorPos()));
            seen.push_back("rclick " + tree->itemText(hit));
            return 0;
        }
        case ui::NmDblClk:
            seen.push_back("dblclk " + tree->itemText(tree->selectedItem()));
            return dblClkAnswer;
        case ui::NmClick: {
            // A click on a check box names its item and the state it had before the click.
            unsigned where = 0;
            const ui::TreeItem hit = tree->hitTest(tree->screenToClient(ui::cursorPos()), &where);
            seen.push_back(where == ui::TvhtOnItemStateIcon ? "checkbox " + tree->itemText(hit) + " was " +
                                                                  std::to_string(tree->getCheck(hit))
                                                            : "click");
            return 0;
        }
        }
        return 0;
    }
};

// Floors with rooms: "1F" (rooms "101", "102"), "2F" (room "201").
struct TreeFixture : ::testing::Test {
    Owner owner;
    ui::TreeControl tree{&owner, 300};
    ui::TreeItem first = 0, second = 0, r101 = 0, r102 = 0, r201 = 0;

    void SetUp() override {
        owner.tree = &tree;
        tree.setWindowPos(10, 10, 200, 160, ui::NoZOrder);
        second = tree.insertItem("2F");
        first = tree.insertItem("1F", ui::kTreeRoot, ui::kTreeFirst);
        r102 = tree.insertItem("102", first);
        r101 = tree.insertItem("101", first, ui::kTreeFirst);
        r201 = tree.insertItem("201", second);
    }

    // As a dialog performs the user's action: the control's own action, else the generic one; the
    // owner's record holds what this action told it.
    bool perform(const char* action, const char* value) {
        owner.seen.clear();
        return tree.userAction(action, value) || ui::performGenericAction(tree, action, value);
    }
};

TEST_F(TreeFixture, ItemsKeepTheirPlaceTextAndData) {
    EXPECT_EQ(tree.count(), 5);
    EXPECT_EQ(tree.rootItem(), first);
    EXPECT_EQ(tree.nextSiblingItem(first), second);
    EXPECT_EQ(tree.prevSiblingItem(second), first);
    EXPECT_EQ(tree.childItem(first), r101);
    EXPECT_EQ(tree.nextSiblingItem(r101), r102);
    EXPECT_EQ(tree.nextSiblingItem(r102), 0u);
    EXPECT_EQ(tree.parentItem(r201), second);
    EXPECT_EQ(tree.parentItem(first), 0u);
    // After a given sibling; a parent or sibling not in the tree is refused.
    const ui::TreeItem r103 = tree.insertItem("103", first, r101);
    EXPECT_EQ(tree.nextSiblingItem(r101), r103);
    EXPECT_EQ(tree.insertItem("x", 999), 0u);
    EXPECT_EQ(tree.insertItem("x", first, r201), 0u);
    EXPECT_TRUE(tree.setItemData(r102, 42));
    EXPECT_EQ(tree.itemData(r102), 42u);
    EXPECT_TRUE(tree.setItemText(r102, "一零二"));
    EXPECT_EQ(tree.findItem("一零二"), r102);
    EXPECT_EQ(tree.findItem("2f"), second);
    // Deleting a branch takes its items and the selection in it.
    tree.selectItem(r102);
    EXPECT_TRUE(tree.deleteItem(first));
    EXPECT_EQ(tree.count(), 2);
    EXPECT_EQ(tree.itemText(r102), "");
    EXPECT_EQ(tree.itemData(r102), 0u);
    EXPECT_EQ(tree.selectedItem(), 0u);
    EXPECT_EQ(tree.rootItem(), second);
    EXPECT_FALSE(tree.deleteItem(first));
    tree.deleteAllItems();
    EXPECT_EQ(tree.count(), 0);
}

struct HitCase {
    ui::Point point;
    const char* item;
    unsigned flags;
};

TEST_F(TreeFixture, HitTestsFollowTheVisibleRows) {
    tree.expand(first, ui::TveExpand);
    EXPECT_EQ(tree.itemState(first), ui::TvisExpanded);
    // Rows of 16 pixels: 1F, 101, 102, 2F; children indented 19 pixels, after a button of 19.
    const HitCase cases[] = {
        {{25, 5}, "1F", ui::TvhtOnItemLabel},   {{5, 5}, "1F", ui::TvhtOnItemButton},
        {{5, 20}, "101", ui::TvhtOnItemIndent}, {{25, 20}, "101", ui::TvhtOnItemButton},
        {{45, 36}, "102", ui::TvhtOnItemLabel}, {{190, 36}, "102", ui::TvhtOnItemRight},
        {{25, 52}, "2F", ui::TvhtOnItemLabel},  {{40, 70}, "", ui::TvhtBelow},
        {{-1, 5}, "", ui::TvhtNowhere},
    };
    for (const HitCase& c : cases) {
        unsigned flags = 0;
        EXPECT_EQ(tree.itemText(tree.hitTest(c.point, &flags)), c.item) << c.point.x << "," << c.point.y;
        EXPECT_EQ(flags, c.flags) << c.point.x << "," << c.point.y;
    }
    ui::Rect rect;
    EXPECT_FALSE(tree.itemRect(r201, rect, false)); // under a collapsed item
    ASSERT_TRUE(tree.itemRect(r102, rect, false));
    EXPECT_EQ(rect, (ui::Rect{0, 32, 200, 48}));
    EXPECT_TRUE(tree.expand(first, ui::TveToggle));
    EXPECT_EQ(tree.itemText(tree.hitTest({40, 20})), "2F");
}

struct ActionCase {
    const char* action;
    const char* value;
    bool done;
    std::vector<std::string> seen;
    const char* selected;
};

TEST_F(TreeFixture, TheUsersActionsAreToldToTheOwner) {
    const ActionCase cases[] = {
        {"select", "102", true, {"expanded 1F", "selchanged >102"}, "102"},
        {"collapse", "1F", true, {"collapsed 1F"}, "102"},
        {"collapse", "1F", true, {}, "102"}, // already collapsed: nothing to tell
        {"rclick", "201", true, {"expanded 2F", "rclick 201"}, "102"},
        {"dblclk", "2F", true, {"selchanged 102>2F", "dblclk 2F", "collapsed 2F"}, "2F"},
        {"dblclk", "101", true, {"expanded 1F", "selchanged 2F>101", "dblclk 101"}, "101"},
        {"expand", "201", true, {}, "101"}, // no children
        {"select", "301", false, {}, "101"},
        {"lbuttondown", "5,0", true, {"collapsed 1F"}, "101"}, // its button
        {"lbuttondown", "40,16", true, {"selchanged 101>2F", "click"}, "2F"},
        // The keys move the caret over the items showing: 1F and 2F.
        {"key", "Up", true, {"selchanged 2F>1F"}, "1F"},
        {"key", "Up", true, {}, "1F"},
        {"key", "Down", true, {"selchanged 1F>2F"}, "2F"},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.value);
        EXPECT_EQ(perform(c.action, c.value), c.done);
        EXPECT_EQ(owner.seen, c.seen);
        EXPECT_EQ(tree.itemText(tree.selectedItem()), c.selected);
    }
}

TEST_F(TreeFixture, CheckBoxesAreSetReadAndToggledByTheirClick) {
    EXPECT_FALSE(tree.userAction("check", "101")); // no check boxes without the style
    tree.modifyStyle(0, ui::TvsCheckBoxes);
    EXPECT_TRUE(tree.setCheck(r101, true));
    EXPECT_FALSE(tree.setCheck(999, true));
    EXPECT_EQ(tree.itemState(r101) & ui::TvisStateImageMask, ui::TvisChecked);
    EXPECT_EQ(tree.itemState(r102) & ui::TvisStateImageMask, ui::TvisUnchecked);
    const struct {
        const char* action;
        const char* value;
        bool done;
        std::vector<std::string> seen;
        bool checked101, checked201;
    } cases[] = {
        {"check", "101", true, {"expanded 1F", "checkbox 101 was 1"}, false, false},
        {"check", "201", true, {"expanded 2F", "checkbox 201 was 0"}, false, true},
        {"check", "301", false, {}, false, true},
        // The label of 101 (row 1, level 1) selects and does not toggle; its check box does.
        {"lbuttondown", "60,24", true, {"selchanged >101", "click"}, false, true},
        {"lbuttondown", "45,24", true, {"checkbox 101 was 0"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.value);
        EXPECT_EQ(perform(c.action, c.value), c.done);
        EXPECT_EQ(owner.seen, c.seen);
        EXPECT_EQ(tree.getCheck(r101), c.checked101);
        EXPECT_EQ(tree.getCheck(r201), c.checked201);
    }
}

TEST_F(TreeFixture, TheCaretSetByCodeShowsTheItemAndTellsTheOwner) {
    EXPECT_EQ(tree.caretItem(), 0u);
    EXPECT_TRUE(tree.setCaretItem(r102));
    EXPECT_EQ(tree.caretItem(), r102);
    EXPECT_EQ(tree.selectedItem(), r102);
    // The parent opened without telling (only the user's expansions are told).
    EXPECT_EQ(tree.itemState(first), ui::TvisExpanded);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"selchanged >102"}));
    EXPECT_EQ(owner.lastSelectionAction, ui::TvcUnknown);
    owner.seen.clear();
    EXPECT_TRUE(tree.setCaretItem(r102));
    EXPECT_TRUE(owner.seen.empty());
    EXPECT_FALSE(tree.setCaretItem(999));
    EXPECT_EQ(tree.caretItem(), r102);
    EXPECT_TRUE(tree.setCaretItem(0));
    EXPECT_EQ(tree.caretItem(), 0u);
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"selchanged 102>"}));
    // A key moves it as the user's, starting at the first item when there is none.
    ASSERT_TRUE(ui::performGenericAction(tree, "key", "Down"));
    EXPECT_EQ(tree.caretItem(), first);
    EXPECT_EQ(owner.lastSelectionAction, ui::TvcByKeyboard);
}

TEST_F(TreeFixture, AnOwnerThatTakesTheDoubleClickKeepsTheItemAsItIs) {
    owner.dblClkAnswer = 1;
    EXPECT_TRUE(tree.userAction("dblclk", "1F"));
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"selchanged >1F", "dblclk 1F"}));
    EXPECT_EQ(tree.itemState(first), ui::TvisSelected);
}

} // namespace
