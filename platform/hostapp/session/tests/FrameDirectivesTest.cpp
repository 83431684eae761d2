// The script's forms for the host's frame: panes listed and clicked, the host's pane set, palette
// sets listed, and dialog actions on a shown palette set or dialog bar; what each prints or why it
// fails.
#include "hostapp/session/HostLoop.h"
#include "testing/HostTest.h"
#include "ui/controls/Button.h"
#include "ui/frame/PaletteSet.h"
#include "ui/frame/StatusBar.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace cad;

// Records each mouse call it receives together with the point's x, so a test can check which click
// reached the pane and where.
class NotingPane : public ui::StatusPane {
public:
    std::vector<std::string> heard;
    void onLButtonDown(unsigned, ui::Point point) override {
        heard.push_back("left " + std::to_string(point.x));
    }
    void onRButtonDown(unsigned, ui::Point point) override {
        heard.push_back("right " + std::to_string(point.x));
    }
    void onLButtonDblClk(unsigned, ui::Point point) override {
        heard.push_back("double " + std::to_string(point.x));
    }
};

// One script run: its failure message (with its line), the transcript after it, and the clicks the
// pane at index 1 heard.
struct DirectiveCase {
    const char* name;
    const char* script;
    const char* failure; // "" when the script runs to its end
    const char* printed; // what the transcript holds after the echoed lines
    std::vector<std::string> heard;
};

class FrameDirectives : public testsupport::HostTest, public ::testing::WithParamInterface<DirectiveCase> {
protected:
    // Puts the pane with text, tooltip, style and minimum width at index 1 and the disabled pane
    // at index 2, after the host's own pane at index 0.
    void SetUp() override {
        HostTest::SetUp();
        pane.setText("关联");
        pane.setToolTipText("块和线是否自动关联");
        pane.setStyle(8);
        pane.setMinWidth(40);
        ui::StatusBar::application().insertPane(1, &pane);
        off.setText("off");
        off.setEnabled(false);
        ui::StatusBar::application().insertPane(2, &off);
    }
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }
    HostLoop loop;
    NotingPane pane, off;
};

// Each case is checked three ways: the failure message, the printed transcript, and the clicks
// recorded by `pane`.
TEST_P(FrameDirectives, PrintOrFail) {
    const DirectiveCase& c = GetParam();
    EXPECT_EQ(run(c.script), c.failure);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), c.printed);
    EXPECT_EQ(pane.heard, c.heard);
}

// ClickEachWay shows that all three kinds of click reach the pane at the same x. HostPaneLeftOut
// removes the host's pane, so the other panes are numbered again from 0.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameDirectives,
    ::testing::Values(
        DirectiveCase{"ListPanes",
                      "(panes)",
                      "",
                      "\n[panes]\n0 \"模型\" host\n"
                      "1 \"关联\" style 8, min width 40, tooltip \"块和线是否自动关联\"\n"
                      "2 \"off\" style 0, min width 0, disabled\n[end panes]",
                      {}},
        DirectiveCase{"ClickEachWay",
                      "(paneclick \"关联\" left)\n(paneclick \"关联\" right)\n(paneclick \"关联\" double)",
                      "",
                      "",
                      {"left 46", "right 46", "double 46"}},
        DirectiveCase{
            "NoSuchPane", "(paneclick \"联\" left)", "1: the status bar has no pane \"联\"", "", {}},
        DirectiveCase{"NoSuchClick",
                      "(paneclick \"关联\" middle)",
                      "1: (paneclick) clicks left, right or double, not \"middle\"",
                      "",
                      {}},
        DirectiveCase{
            "DisabledPane", "(paneclick \"off\" left)", "1: the pane \"off\" is hidden or disabled", "", {}},
        DirectiveCase{"HostPaneLeftOut",
                      "(hostpane \"\")\n(panes)",
                      "",
                      "\n[panes]\n0 \"关联\" style 8, min width 40, tooltip \"块和线是否自动关联\"\n"
                      "1 \"off\" style 0, min width 0, disabled\n[end panes]",
                      {}},
        DirectiveCase{"NoPaletteSets", "(palettes)", "", "\n[palettes]\n[end palettes]", {}},
        DirectiveCase{"NoDialogNorPalette",
                      "@dlg 20001 click",
                      "1: the shown palettes cannot take click on control 20001: no dialog is open and no "
                      "shown palette has that control",
                      "",
                      {}},
        DirectiveCase{
            "NoBar",
            "(bar 1001 1002 lbuttondown 60,8)",
            "1: dialog bar 1001 cannot take lbuttondown \"60,8\" on control 1002: no such bar is shown",
            "",
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A palette set whose button starts a command, as a palette does.
class SendingPalette : public ui::Palette {
protected:
    // On a button click (a command message whose high word is the click code) it queues "MARKIT"
    // for the current document, then lets the base palette handle the message as usual.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked)
            CommandStack::instance().sendStringToExecute(DocumentManager::instance().currentDocument(),
                                                         "MARKIT\n", false, true, true);
        return Palette::windowProc(message, wParam, lParam);
    }
};

// Counts the runs of the MARKIT command; the test resets it before its script.
int g_marks = 0;

// A palette whose button's handler throws.
class ThrowingPalette : public ui::Palette {
protected:
    // Throws on any command message, so a click on any of its buttons fails.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmCommand)
            throw std::runtime_error("broken");
        return Palette::windowProc(message, wParam, lParam);
    }
};

TEST_F(FrameDirectives, AHandlerThatThrowsStopsTheScript) {
    ui::PaletteSet set;
    ThrowingPalette palette;
    ASSERT_TRUE(set.create("tools", ui::WsVisible, {0, 0, 132, 500}));
    ASSERT_TRUE(palette.create(set, "one"));
    ui::Button button(&palette, 20001);
    set.addPalette(palette);
    EXPECT_EQ(run("@dlg 20001 click\n(panes)"), "1: the palette's handler failed: broken");
}

TEST_F(FrameDirectives, AClickOnAShownPaletteStartsTheCommandItSends) {
    ASSERT_EQ(CommandStack::instance().addCommand("TESTS", "MARKIT", "MARKIT", CommandFlag::Modal,
                                                  [] { ++g_marks; }),
              Status::Ok);
    // Needed because the palette sends its string to the current document.
    DocumentManager::instance().newDocument();
    ui::PaletteSet set;
    SendingPalette palette;
    // Created without the visible style and shown afterwards with `showWindow`, which also lets
    // the click reach the button.
    ASSERT_TRUE(set.create("tools", 0, {0, 0, 132, 500}));
    ASSERT_TRUE(palette.create(set, "one"));
    ui::Button button(&palette, 20001);
    set.addPalette(palette);
    set.showWindow(true);
    g_marks = 0;
    EXPECT_EQ(run("@dlg 20001 click\n(palettes)"), "");
    // The command that the click sent has already run when the script finishes.
    EXPECT_EQ(g_marks, 1);
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[palettes]\npalette set \"tools\": shown, floating, opacity 100\n"
              "  palette \"one\" active: 20001\n[end palettes]");
    CommandStack::instance().removeGroup("TESTS");
}

} // namespace
