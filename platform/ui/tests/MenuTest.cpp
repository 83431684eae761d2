// Menus: items, pop-ups, grey and checked states, and a pop-up menu answered from the stream.

#include "ui/Menu.h"

#include "os/Resources.h"
#include "shared/InputQueue.h"
#include "testing/Input.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::feed;

// Four items: Show (101), a grey Count (102), a separator, and a More pop-up holding Renumber
// (201). The tests depend on these ids and positions.
ui::Menu sampleMenu() {
    ui::Menu more;
    more.appendItem(ui::MfString, 201, "&Renumber");
    ui::Menu menu;
    menu.appendItem(ui::MfString, 101, "&Show");
    menu.appendItem(ui::MfGrayed, 102, "Count");
    menu.appendItem(ui::MfSeparator);
    menu.appendPopup("More", more);
    return menu;
}

class CommandRecorder : public ui::Window {
public:
    std::vector<unsigned> commands;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        // The command id is taken from the low word of wParam.
        if (message == ui::WmCommand)
            commands.push_back(ui::loWord(wParam));
        return Window::windowProc(message, wParam, lParam);
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared::InputQueue::instance().clear();
        ui::clearTrackedPopupMenus();
    }
    void TearDown() override { shared::InputQueue::instance().clear(); }
};

TEST_F(MenuTest, ItemsPopupsAndStates) {
    ui::Menu menu = sampleMenu();
    ASSERT_EQ(menu.itemCount(), 4);
    EXPECT_EQ(menu.itemId(0), 101u);
    EXPECT_EQ(menu.itemId(2), 0u);              // a separator
    EXPECT_EQ(menu.itemId(3), ui::kNoMenuItem); // a pop-up
    // A pop-up's state reads as MfPopup alone.
    EXPECT_EQ(menu.itemState(3), unsigned(ui::MfPopup));
    ASSERT_NE(menu.subMenu(3), nullptr);
    EXPECT_EQ(menu.subMenu(3)->itemText(0), "&Renumber");
    EXPECT_EQ(menu.subMenu(0), nullptr);
    // By command id, found in the pop-up too; by position.
    EXPECT_EQ(menu.checkItem(201, ui::MfChecked), 0u);
    EXPECT_EQ(menu.subMenu(3)->itemState(0), unsigned(ui::MfChecked));
    // enableItem and checkItem return the item's previous state: Count was grey, position 0 had
    // state 0.
    EXPECT_EQ(menu.enableItem(102, ui::MfEnabled), unsigned(ui::MfGrayed));
    EXPECT_EQ(menu.enableItem(0, ui::MfByPosition | ui::MfGrayed), 0u);
    EXPECT_EQ(menu.itemState(0), unsigned(ui::MfGrayed));
    // An id found neither in the menu nor in its pop-ups gives kNoMenuItem.
    EXPECT_EQ(menu.checkItem(999, ui::MfChecked), ui::kNoMenuItem);
    // A copy is a menu of its own.
    ui::Menu copy = menu;
    // Unchecking in the copy's pop-up leaves the original checked, so the copy holds its own
    // pop-ups as well.
    copy.subMenu(3)->checkItem(201, ui::MfUnchecked);
    EXPECT_EQ(menu.subMenu(3)->itemState(0), unsigned(ui::MfChecked));
}

// itemTaken says whether tracking removed the queued item; items that give no answer stay in the
// queue.
struct ChoiceCase {
    const char* script;
    unsigned chosen;
    bool itemTaken;
};

TEST_F(MenuTest, APopupMenuTakesTheChoiceFromTheStream) {
    // Names match in any letter case and are found inside pop-ups. A cancel is taken and chooses
    // 0. A grey item, a pop-up, a click on a control or a bare point answers nothing and stays
    // queued, and so does an empty stream.
    const ChoiceCase cases[] = {
        {"@dlg menu choose show\n", 101, true},
        {"@dlg menu choose RENUMBER\n", 201, true}, // in a pop-up
        {"*cancel*\n", 0, true},
        {"@dlg menu choose Count\n", 0, false}, // grey
        {"@dlg menu choose More\n", 0, false},  // a pop-up is no command
        {"@dlg 1001 click\n", 0, false},
        {"10,20\n", 0, false},
        {"", 0, false},
    };
    const ui::Menu menu = sampleMenu();
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.script);
        shared::InputQueue::instance().clear();
        feed(c.script);
        const bool hadItem = shared::InputQueue::instance().peek() != nullptr;
        EXPECT_EQ(ui::Menu(menu).trackPopupMenu(ui::TpmReturnCmd, 0, 0, nullptr), c.chosen);
        // The queue ends empty when the item was taken or when there was none to start with.
        EXPECT_EQ(shared::InputQueue::instance().peek() == nullptr, c.itemTaken || !hadItem);
    }
    // Each track is recorded, answered or not. The first record lists the item texts, the
    // separator as an empty text, and the choice 101.
    ASSERT_EQ(ui::trackedPopupMenus().size(), std::size(cases));
    EXPECT_EQ(ui::trackedPopupMenus().front().items,
              (std::vector<std::string>{"&Show", "Count", "", "More"}));
    EXPECT_EQ(ui::trackedPopupMenus().front().chosen, 101u);
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceGoesToTheOwnerAsACommand) {
    CommandRecorder owner;
    feed("@dlg menu choose Renumber\n*cancel*\n");
    ui::Menu menu = sampleMenu();
    // Without TpmReturnCmd the choice is sent to the owner as a WmCommand and the return is only
    // checked to be nonzero. The second track takes the cancel, returns 0 and sends nothing.
    EXPECT_NE(menu.trackPopupMenu(ui::TpmRightButton, 5, 5, &owner), 0u);
    EXPECT_EQ(menu.trackPopupMenu(ui::TpmRightButton, 5, 5, &owner), 0u);
    EXPECT_EQ(owner.commands, (std::vector<unsigned>{201}));
}

// The texts, ids and states of a menu and its pop-ups, one line per item, pop-up items indented.
std::string outline(const ui::Menu& menu, const std::string& indent = "") {
    std::string text;
    for (int i = 0; i < menu.itemCount(); ++i) {
        text += indent + menu.itemText(i) + " " + std::to_string(menu.itemId(i)) + " " +
                std::to_string(menu.itemState(i)) + "\n";
        // Each level of pop-up adds two spaces of indent, so nested items stay apart in the
        // comparison.
        if (const ui::Menu* popup = menu.subMenu(i))
            text += outline(*popup, indent + "  ");
    }
    return text;
}

TEST_F(MenuTest, AModuleLoadsItsOwnMenuFromItsResources) {
    ui::Menu first = sampleMenu();
    first.checkItem(201, ui::MfChecked);
    ui::Menu second;
    second.appendItem(ui::MfString, 7, "Other");
    // Both modules register a menu under id 400; the ResourceScope in effect decides which one
    // loads.
    ui::addMenuResource(os::resourceModule("MenuFirst.arx"), 400, first);
    ui::addMenuResource(os::resourceModule("MenuSecond.arx"), 400, second);
    {
        os::ResourceScope scope(os::resourceModule("MenuFirst.arx"));
        const std::optional<ui::Menu> loaded = ui::loadMenuResource(400);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(outline(*loaded), outline(first));
    }
    {
        os::ResourceScope scope(os::resourceModule("MenuSecond.arx"));
        ASSERT_TRUE(ui::loadMenuResource(400));
        EXPECT_EQ(ui::loadMenuResource(400)->itemText(0), "Other");
    }
    // With no scope open and id 401 never added, nothing loads.
    EXPECT_FALSE(ui::loadMenuResource(401));
}

TEST_F(MenuTest, BytesThatAreNoMenuAreRefused) {
    const std::vector<std::uint8_t> good = ui::serializeMenu(sampleMenu());
    // Bad inputs made from a good serialization: one byte short, one byte over, a changed first
    // byte, and an empty one.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> otherMark = good;
    otherMark[0] = 'X';
    // Pop-ups nested one level deeper than allowed.
    ui::Menu deep;
    deep.appendItem(ui::MfString, 1, "leaf");
    // Wraps the leaf in kMaxMenuDepth pop-ups, so the menu is one level deeper than parseMenu
    // accepts.
    for (int level = 0; level < ui::kMaxMenuDepth; ++level) {
        ui::Menu outer;
        outer.appendPopup("level", deep);
        deep = outer;
    }
    for (const std::vector<std::uint8_t>& bytes :
         {truncated, longer, otherMark, std::vector<std::uint8_t>{}, ui::serializeMenu(deep)})
        EXPECT_FALSE(ui::parseMenu(bytes));
    EXPECT_TRUE(ui::parseMenu(good));
}

} // namespace
