// A dialog action that the dialog cannot take fails its script line, the same way in a modal dialog
// a command runs, a modeless dialog (at the idle prompt or while a command's prompt waits) and a
// shown palette set: the message names the dialog, the action and the control, the dialog or
// prompt waiting is cancelled as at the end of the script, and nothing after the refused line runs.

#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/HostLoop.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ListBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/frame/PaletteSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using cad::CommandStack;
using cad::HostLoop;

constexpr int kName = 1001;
constexpr int kPrint = 1002;
constexpr int kFloors = 1003;
constexpr int kRooms = 1004;
constexpr int kHidden = 1005;
constexpr int kDisabled = 1006;
constexpr int kApply = 1007;
constexpr int kCode = 1008;
constexpr int kLabel = 1009;

// A dialog with a control of each kind a script acts on: a name box, a check box, a list of floors
// (a drop-down list), a list of rooms, a hidden and a disabled button, a push button, a read-only
// box and a label.
class FloorDialog : public ui::Dialog {
public:
    FloorDialog()
        : Dialog(ui::DialogTemplate{
              "楼层设置",
              {0, 0, 300, 200},
              ui::WsPopup | ui::WsCaption,
              {{kName, ui::kEditKind, "", {10, 10, 150, 30}, ui::WsTabStop},
               {kPrint, ui::kButtonKind, "打印", {10, 40, 150, 60}, ui::BsAutoCheckBox},
               {kFloors, "combobox", "", {160, 10, 290, 100}, ui::CbsDropDownList},
               {kRooms, "listbox", "", {160, 110, 290, 190}, ui::LbsNotify},
               {kHidden, ui::kButtonKind, "隐藏", {10, 70, 80, 90}, 0, true},
               {kDisabled, ui::kButtonKind, "禁用", {90, 70, 150, 90}, ui::WsDisabled},
               {kApply, ui::kButtonKind, "应用", {10, 100, 80, 120}, 0},
               {kCode, ui::kEditKind, "F1", {10, 130, 150, 150}, ui::EsReadOnly},
               {kLabel, ui::kStaticKind, "名称", {10, 160, 150, 180}, 0},
               {ui::IdOk, ui::kButtonKind, "确定", {10, 170, 80, 190}, ui::BsDefPushButton},
               {ui::IdCancel, ui::kButtonKind, "取消", {90, 170, 150, 190}, 0}}}) {}

protected:
    bool onInitDialog() override {
        subclassDlgItem(kFloors, m_floors);
        subclassDlgItem(kRooms, m_rooms);
        for (const char* floor : {"一层", "二层"})
            m_floors.addString(floor);
        for (const char* room : {"101", "102"})
            m_rooms.addString(room);
        return true;
    }

private:
    ui::ComboBox m_floors{ui::Window::Deferred{}};
    ui::ListBox m_rooms{ui::Window::Deferred{}};
};

// What the test commands saw: the modal dialog's result and the name left in it, the prompt's answer,
// and whether the command after the dialog ran.
struct Seen {
    int result = 0;
    std::string name;
    std::string answer;
    bool marked = false;
};
Seen g_seen;

void runFloorDialog() {
    FloorDialog dialog;
    g_seen.result = dialog.doModal();
    g_seen.name = dialog.dlgItemText(kName);
}
void askName() {
    std::string answer;
    g_seen.answer =
        cad::Editor::instance().getString(false, "\nName: ", answer) == cad::RTNORM ? answer : "cancel";
}
void mark() {
    g_seen.marked = true;
}

class RefusedDialogAction : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_seen = {};
        CommandStack& stack = CommandStack::instance();
        stack.addCommand("REFUSED", "RDFLOORS", "RDFLOORS", cad::CommandFlag::Modal, &runFloorDialog);
        stack.addCommand("REFUSED", "RDASK", "RDASK", cad::CommandFlag::Modal, &askName);
        stack.addCommand("REFUSED", "RDMARK", "RDMARK", cad::CommandFlag::Modal, &mark);
    }
    void TearDown() override {
        CommandStack::instance().removeGroup("REFUSED");
        HostTest::TearDown();
    }
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }
    HostLoop loop;
};

TEST_F(RefusedDialogAction, ARefusedActionInAModalDialogFailsItsLineAndEndsTheScriptThere) {
    const std::string dialog = "3: dialog \"楼层设置\" cannot take ";
    const struct {
        const char* what;
        const char* line;
        std::string failure;
    } cases[] = {
        {"no such control", "@dlg 999 click", dialog + "click on control 999: no such control"},
        {"a name that is no control", "@dlg apply click", dialog + "click on control apply: no such control"},
        {"a hidden control", "@dlg 1005 click", dialog + "click on control 1005: the control is hidden"},
        {"a disabled control", "@dlg 1006 click", dialog + "click on control 1006: the control is disabled"},
        {"a floor the list lacks", "@dlg 1003 select 三层",
         dialog +
             "select \"三层\" on control 1003: the control does not take it: it offers \"一层\", \"二层\""},
        {"an entry past the list's end", "@dlg 1003 index 2",
         dialog + "index \"2\" on control 1003: the control does not take it"},
        {"a room the list lacks", "@dlg 1004 select 103",
         dialog + "select \"103\" on control 1004: the control does not take it: it offers \"101\", \"102\""},
        {"checking a push button", "@dlg 1007 check 1",
         dialog + "check \"1\" on control 1007: the control does not take it"},
        {"a check state that is no number", "@dlg 1002 check yes",
         dialog + "check \"yes\" on control 1002: the control does not take it"},
        {"text typed into a read-only box", "@dlg 1008 text F2",
         dialog + "text \"F2\" on control 1008: the control does not take it"},
        {"a click on a plain label", "@dlg 1009 click",
         dialog + "click on control 1009: the control does not take it"},
        {"an action no control has", "@dlg 1001 press 1",
         dialog + "press \"1\" on control 1001: the control does not take it"},
        {"a wait that is no time", "@dlg 0 wait soon",
         dialog + "wait \"soon\": the value is not one it takes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_seen = {};
        testsupport::clearInput();
        EXPECT_EQ(run(std::string("RDFLOORS\n@dlg 1001 text 二层\n") + c.line +
                      "\n@dlg 1001 text 三层\n@dlg ok click\nRDMARK\n"),
                  c.failure);
        // The dialog was cancelled at the refusal: the line after it did not reach the dialog, nor
        // the OK, and the command after it did not run.
        EXPECT_EQ(g_seen.result, ui::IdCancel);
        EXPECT_EQ(g_seen.name, "二层");
        EXPECT_FALSE(g_seen.marked);
    }
}

// A modeless dialog and a palette set refuse what they cannot take as a modal dialog does, whether
// the action comes while no command runs or while a command's prompt waits.
TEST_F(RefusedDialogAction, EveryDialogFailsTheLineTheSameWay) {
    FloorDialog modeless;
    ASSERT_TRUE(modeless.createModeless());
    modeless.showWindow(true);
    const std::string refused = "cannot take click on control 1006: the control is disabled";
    EXPECT_EQ(run("@dlg 1006 click\nRDMARK\n"), "1: dialog \"楼层设置\" " + refused);
    EXPECT_FALSE(g_seen.marked);

    testsupport::clearInput();
    EXPECT_EQ(run("RDASK\n@dlg 1006 click\n二层\nRDMARK\n"), "2: dialog \"楼层设置\" " + refused);
    EXPECT_EQ(g_seen.answer, "cancel") << "the prompt waiting was cancelled";
    EXPECT_FALSE(g_seen.marked);
    modeless.destroyWindow();

    testsupport::clearInput();
    ui::PaletteSet set;
    ui::Palette palette;
    ASSERT_TRUE(set.create("灯具", ui::WsVisible, {0, 0, 132, 500}));
    ASSERT_TRUE(palette.create(set, "照明"));
    ui::Button button(&palette, 1006);
    button.enableWindow(false);
    set.addPalette(palette);
    EXPECT_EQ(run("RDASK\n@dlg 1006 click\n二层\nRDMARK\n"), "2: palette set \"灯具\" " + refused);
    EXPECT_EQ(g_seen.answer, "cancel");
    EXPECT_FALSE(g_seen.marked);
}

TEST_F(RefusedDialogAction, TheNextRunGoesOnWithTheLinesTheRefusalLeft) {
    EXPECT_EQ(run("RDFLOORS\n@dlg 999 click\nRDMARK\n"),
              "2: dialog \"楼层设置\" cannot take click on control 999: no such control");
    EXPECT_FALSE(g_seen.marked);
    EXPECT_EQ(loop.run(), std::nullopt);
    EXPECT_TRUE(g_seen.marked);
}

} // namespace
