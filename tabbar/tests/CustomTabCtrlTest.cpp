// The tab strip on its own, in a plain parent window: labels measured into overlapping trapezoids
// right of the two scroll buttons, hit tests over that layout, a held scroll button on the
// user-interface clock, the selection after deletions, the notifications its parent hears, its
// classic look, and its menus' commands turned into the host's document calls.
#include "tabbar/CustomTabCtrl.h"
#include "tabbar/QuinselResources.h"

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"
#include "shared/HostServices.h"
#include "shared/ScriptParser.h"
#include "testing/HostTest.h"
#include "testing/OpenDrawings.h"
#include "testing/TempFolder.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/MessageQueue.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/DeviceContext.h"
#include "ui/dc/SystemMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::Document;
using cad::DocumentManager;

// A parent that notes every notification as "code index".
class NotedParent : public ui::Window {
public:
    // Created visible at 1000 x 100 with no parent, so each strip in the tests has a real window
    // to notify.
    NotedParent() : Window(Deferred{}) { create(nullptr, {0, 0, 1000, 100}, 0, ui::WsVisible); }
    std::vector<std::string> heard;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify) {
            // Every WM_NOTIFY is read as the strip's CTC_NMHDR and noted as its code, tab index
            // and text, for example "1 0 a.dwg".
            const auto* record = ui::fromLParam<CTC_NMHDR>(lParam);
            heard.push_back(std::to_string(record->hdr.code) + " " + std::to_string(record->nItem) + " " +
                            record->pszText);
        }
        // The message still reaches the base class after it has been noted.
        return Window::windowProc(message, wParam, lParam);
    }
};

class TabStrip : public testsupport::HostTest {
protected:
    // A strip of that width, 11 pixels high as the bar makes it, with a tab per label.
    void make(int width, const std::vector<std::string>& labels) {
        // The height of 11 matches the bar's height, and the rectangles expected below depend on
        // it.
        ASSERT_TRUE(strip.Create(ui::WsChild | ui::WsVisible, {0, 0, width, 11}, &parent, kTabCtrlId));
        for (const std::string& label : labels)
            strip.InsertItem(strip.GetItemCount(), label);
    }
    void press(unsigned message, ui::Point point) {
        // The system cursor is moved to the message's point, so the cursor position and the
        // message agree.
        ui::setCursorPos(strip.clientToScreen(point));
        strip.sendMessage(message, 0, ui::lParamFromPoint(point));
        // Messages queued while the strip handles this one are delivered before the test checks
        // any state.
        ui::pumpMessages();
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        for (int i = 0; i < strip.GetItemCount(); ++i)
            texts.push_back(strip.GetItem(i)->Label());
        return texts;
    }

    std::vector<Document*> documents;
    NotedParent parent;
    // Declared after documents and parent, so both exist when the strip is built, and the strip is
    // destroyed before them.
    CCustomTabCtrl strip{documents};
};

TEST_F(TabStrip, TabsOverlapByHalfTheHeightRightOfTheScrollButtons) {
    // 14-pixel labels: "a.dwg" is 35 pixels wide, its tab 35 + 11 + 4.
    make(140, {"a.dwg", "b.dwg", "c.dwg"});
    // The left button spans 0 to 9 and the right button 9 to 19, each the strip's full height.
    EXPECT_EQ(strip.LeftButtonRect(), (ui::Rect{0, 0, 9, 11}));
    EXPECT_EQ(strip.RightButtonRect(), (ui::Rect{9, 0, 19, 11}));
    // Tab 0 starts right of the buttons at 19 and is 50 wide; its text rectangle is inset by 5 on
    // each side, from 24 to 64.
    EXPECT_EQ(strip.GetItem(0)->TabRect(), (ui::Rect{19, 0, 69, 11}));
    EXPECT_EQ(strip.GetItem(0)->TextRect(), (ui::Rect{24, 0, 64, 11}));
    // Each tab starts 5 before the previous one ends (69 - 5 = 64), which is half the height: 11 /
    // 2 = 5 in integer division.
    EXPECT_EQ(strip.GetItem(1)->TabRect(), (ui::Rect{64, 0, 114, 11}));
    EXPECT_EQ(strip.GetItem(2)->TabRect(), (ui::Rect{109, 0, 159, 11}));
    EXPECT_EQ(strip.GetItem(1)->Mode(), TabPaintMode::FullyShown);
    // Tab 2 ends at 159, past the strip's width of 140, so it is clipped on the right.
    EXPECT_EQ(strip.GetItem(2)->Mode(), TabPaintMode::ClippedRight);

    // Each point pairs with its expected hit: a button constant, a tab index or kHitNothing.
    const struct {
        ui::Point point;
        int hit;
    } cases[] = {
        {{4, 5}, kHitLeftButton},
        {{9, 5}, kHitRightButton},
        {{18, 5}, kHitRightButton},
        {{40, 5}, 0},
        {{20, 1}, kHitNothing}, // left of the first tab's slanted side
        {{66, 8}, 0},           // where two tabs overlap, the one first in order
        {{68, 1}, 1},
        {{139, 5}, 2},
        {{60, 11}, kHitNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
    // Tab 3 would start at 109 + 50 - 5 = 154, past the strip's width of 140.
    strip.InsertItem(3, "d.dwg");
    EXPECT_EQ(strip.GetItem(3)->Mode(), TabPaintMode::NotShown) << "it would start past the right edge";
    // With 4 tabs, index 5 is beyond the count and is refused with -1, as is any negative index.
    EXPECT_EQ(strip.InsertItem(5, "e.dwg"), -1);
    EXPECT_EQ(strip.InsertItem(-1, "e.dwg"), -1);
}

TEST_F(TabStrip, AHeldScrollButtonStepsAtOnceThenEvery300MillisecondsUntilTheMouseLeaves) {
    make(120, {"0.dwg", "1.dwg", "2.dwg", "3.dwg", "4.dwg", "5.dwg", "6.dwg", "7.dwg", "8.dwg", "9.dwg"});
    press(ui::WmMouseMove, {12, 5}); // over the right button: the strip asks to hear the mouse leave
    press(ui::WmLButtonDown, {12, 5});
    EXPECT_EQ(strip.RightButtonState(), ScrollButtonState::Pressed);
    // The waits add up: the press steps at once (1), then the steps at 300, 600 and 900 ms of
    // total time give 2, 3 and 4, and the times in between (100, 200, 500 and 850 ms) leave the
    // value unchanged.
    const struct {
        unsigned wait;
        int firstVisible;
    } clock[] = {{0, 1}, {100, 1}, {100, 1}, {100, 2}, {200, 2}, {100, 3}, {250, 3}, {50, 4}};
    for (const auto& step : clock) {
        ui::advanceTime(step.wait);
        EXPECT_EQ(strip.GetFirstVisible(), step.firstVisible) << "after " << step.wait << " ms more";
    }
    ui::setCursorPos({500, 500}); // away from the strip: it hears the mouse leave
    ui::pumpMessages();
    EXPECT_EQ(strip.RightButtonState(), ScrollButtonState::Normal);
    // A whole second passes after the button went back to normal, and no further step happens.
    ui::advanceTime(1000);
    EXPECT_EQ(strip.GetFirstVisible(), 4) << "no step after the mouse left";
}

TEST_F(TabStrip, ScrollingStopsAtTheEndsAndTheReleaseStopsTheTimer) {
    make(120, {"0.dwg", "1.dwg", "2.dwg", "3.dwg"});
    press(ui::WmLButtonDown, {4, 5});
    EXPECT_EQ(strip.GetFirstVisible(), 0) << "nothing left of the first tab";
    press(ui::WmLButtonUp, {4, 5});
    EXPECT_EQ(strip.LeftButtonState(), ScrollButtonState::Normal);
    // The release also gives up the mouse capture.
    EXPECT_EQ(ui::captureWindow(), nullptr);
    press(ui::WmLButtonDown, {12, 5});
    // Three seconds is ample time to step as far as the last tab allows.
    ui::advanceTime(3000);
    // Tabs 2 and 3 fit right of the buttons: the last tab ends inside, so scrolling stops there.
    EXPECT_EQ(strip.GetFirstVisible(), 2);
    press(ui::WmLButtonUp, {12, 5});

    // A strip 900 wide at y 20 holds its only tab in full, so the right button has nothing to
    // scroll.
    CCustomTabCtrl wide{documents};
    ASSERT_TRUE(wide.Create(ui::WsChild | ui::WsVisible, {0, 20, 900, 31}, &parent, 1003));
    wide.InsertItem(0, "a.dwg");
    wide.sendMessage(ui::WmLButtonDown, 0, ui::lParamFromPoint({12, 5}));
    EXPECT_EQ(wide.GetFirstVisible(), 0) << "every tab visible already";
    wide.sendMessage(ui::WmLButtonUp, 0, ui::lParamFromPoint({12, 5}));
}

TEST_F(TabStrip, TheButtonsLightUnderThePointerOnlyWhileNothingElseIsPressed) {
    make(200, {"a.dwg"});
    press(ui::WmMouseMove, {4, 5});
    EXPECT_EQ(strip.LeftButtonState(), ScrollButtonState::Hot);
    EXPECT_EQ(strip.RightButtonState(), ScrollButtonState::Normal);
    // Hovering makes the strip the window tracked for the mouse leaving.
    EXPECT_EQ(ui::mouseLeaveTracker(), &strip);
    press(ui::WmLButtonDown, {40, 5}); // a tab pressed
    press(ui::WmMouseMove, {4, 5});
    // While a tab is held, the hovered button does not light.
    EXPECT_EQ(strip.LeftButtonState(), ScrollButtonState::Normal);
    press(ui::WmLButtonUp, {4, 5});
    press(ui::WmLButtonDown, {4, 5});
    press(ui::WmMouseMove, {12, 5});
    EXPECT_EQ(strip.LeftButtonState(), ScrollButtonState::Normal) << "the pointer left the pressed button";
    press(ui::WmMouseMove, {4, 5});
    // Back over the held button, the button shows as pressed again.
    EXPECT_EQ(strip.LeftButtonState(), ScrollButtonState::Pressed);
    press(ui::WmLButtonUp, {4, 5});
}

TEST_F(TabStrip, DeletingMovesTheSelectionWithoutNotifying) {
    // Each row gives the tab count, the selection, the index deleted, DeleteItem's result and the
    // selection expected afterwards.
    const struct {
        int tabs;
        int selected;
        int deleted;
        int result;
        int selectedAfter;
    } cases[] = {
        {1, 0, 0, 0, -1}, // the only tab: no selection left
        {4, 1, 1, 0, 1},  // the selected tab: the next one
        {4, 3, 3, 0, 2},  // the selected last tab: the previous one
        {4, 2, 0, 0, 1},  // a tab left of the selected one
        {4, 1, 3, 0, 1},  // a tab right of it
        {4, 1, 4, -2, 1}, // out of range: nothing changes
    };
    for (const auto& c : cases) {
        // Each row gets a fresh strip with id 1003 in the same parent.
        CCustomTabCtrl tabs{documents};
        ASSERT_TRUE(tabs.Create(ui::WsChild | ui::WsVisible, {0, 0, 400, 11}, &parent, 1003));
        for (int i = 0; i < c.tabs; ++i)
            tabs.InsertItem(i, std::to_string(i) + ".dwg");
        EXPECT_EQ(tabs.SetCurSel(c.selected), 0);
        EXPECT_EQ(tabs.DeleteItem(c.deleted), c.result);
        EXPECT_EQ(tabs.GetCurSel(), c.selectedAfter) << c.tabs << " tabs, " << c.deleted << " deleted";
        for (int i = 0; i < tabs.GetItemCount(); ++i)
            EXPECT_EQ(tabs.GetItem(i)->IsSelected(), i == c.selectedAfter);
    }
    // In no row did SetCurSel or DeleteItem notify the parent.
    EXPECT_TRUE(parent.heard.empty());
    make(400, {"a.dwg"});
    // On a one-tab strip, index 1 is refused with -2 by both SetCurSel and SetItemText.
    EXPECT_EQ(strip.SetCurSel(1), -2);
    EXPECT_EQ(strip.SetItemText(1, "x"), -2);
    // 15 characters of 2 GBK bytes each make 30 bytes, over 29, so the label is cut to 13
    // characters (26 bytes) and "..." is added.
    EXPECT_EQ(strip.SetItemText(0, "一二三四五六七八九十甲乙丙丁戊"), 0);
    EXPECT_EQ(labels(), std::vector<std::string>{"一二三四五六七八九十甲乙丙..."});
}

TEST_F(TabStrip, PressesTellTheParentAndAChangedSelectionToo) {
    make(400, {"a.dwg", "b.dwg"});
    strip.SetCurSel(0);
    press(ui::WmLButtonDown, {40, 5});
    press(ui::WmLButtonUp, {40, 5});
    press(ui::WmLButtonDown, {90, 5});
    press(ui::WmLButtonUp, {90, 5});
    press(ui::WmLButtonDown, {300, 5});
    press(ui::WmLButtonUp, {300, 5});
    // A press and release on the already selected tab 0 gives code 1 only; on tab 1 it gives code
    // 1 and then code 3 as the selection changes; at x 300, past the last tab, it gives code 1
    // with index -5 and an empty text.
    EXPECT_EQ(parent.heard, (std::vector<std::string>{"1 0 a.dwg", "1 1 b.dwg", "3 1 b.dwg", "1 -5 "}));
    EXPECT_EQ(strip.GetCurSel(), 1);
}

TEST_F(TabStrip, ItPaintsTheClassicButtonsAndTheSelectedTabLastThroughABitmap) {
    make(400, {"a.dwg", "b.dwg", "c.dwg"});
    strip.SetCurSel(1);
    // The recorded drawing is cleared so that only this update's drawing is checked.
    ui::clearWindowDrawing(strip);
    strip.updateWindow();
    std::vector<std::string> drawn;
    for (const ui::DrawOp& op : ui::windowDrawing(strip)) {
        if (op.kind == ui::DrawKind::FrameControl)
            drawn.push_back("button");
        if (op.kind == ui::DrawKind::Image)
            drawn.push_back("glyph " + std::to_string(op.image.width) + "x" +
                            std::to_string(op.image.height));
        if (op.kind == ui::DrawKind::FillRegion)
            drawn.push_back(op.color == ui::systemColor(ui::ColorWindow) ? "window" : "face");
        if (op.kind == ui::DrawKind::Text)
            drawn.push_back(op.text);
    }
    // The order is: the two frame buttons, each with an 8x7 glyph; then the unselected tabs,
    // filled in the face colour and labelled; and last the selected tab b.dwg, in the window
    // colour.
    EXPECT_EQ(drawn, (std::vector<std::string>{"button", "glyph 8x7", "button", "glyph 8x7", "face", "a.dwg",
                                               "face", "c.dwg", "window", "b.dwg"}));
    EXPECT_FALSE(CThemeUtil().IsAvailable()) << "no visual styles: the classic look";
    // The strip answers WM_ERASEBKGND with 1.
    EXPECT_EQ(strip.sendMessage(ui::WmEraseBkgnd), 1);
}

// The strip's menus and double click with the host's documents behind the tabs.
class TabStripCommands : public TabStrip {
protected:
    // Three saved drawings become the strip's documents, with tab i standing for documents[i] and
    // b.dwg selected.
    void SetUp() override {
        TabStrip::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        for (const char* name : {"a.dwg", "b.dwg", "c.dwg"})
            documents.push_back(testsupport::savedDrawing(name));
        make(400, {"a.dwg", "b.dwg", "c.dwg"});
        strip.SetCurSel(1);
    }
    static void answer(const std::string& script) {
        // Queues scripted answers for the host's next prompts and dialogs.
        shared::InputQueue::instance().push(shared::parseScript(script).items);
    }
    static std::vector<std::string> openNames() { return testsupport::openDrawingNames(); }
    // Sent as WM_COMMAND with the id in the low word and no control.
    void command(unsigned id) { strip.sendMessage(ui::WmCommand, ui::makeWParam(id, 0), 0); }

    testsupport::TempFolder folder;
};

TEST_F(TabStripCommands, TheMenuCommandsBecomeTheHostsDocumentCalls) {
    // About opens nothing and closes nothing.
    command(kAboutCommand);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"a.dwg", "b.dwg", "c.dwg"}));
    // Close acts on the selected tab's drawing, b.dwg.
    command(kCloseCommand);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"a.dwg", "c.dwg"})) << "the selected tab's drawing";
    command(kNewCommand);
    EXPECT_EQ(openNames().size(), 3u);
    // The file dialog shown by the open command picks b.dwg.
    answer("@dlg file choose b.dwg");
    command(kOpenCommand);
    EXPECT_EQ(openNames().back(), "b.dwg");
}

TEST_F(TabStripCommands, CloseAllClosesEveryDrawingAndFreesItsIterator) {
    // Taken before the command and compared afterwards, so any service left held by the command
    // shows as a difference.
    const shared::ServiceSnapshot before = shared::HostServices::instance().snapshot();
    command(kCloseAllCommand);
    EXPECT_TRUE(openNames().empty());
    EXPECT_EQ(shared::HostServices::instance().snapshot(), before);
}

TEST_F(TabStripCommands, ADoubleClickOnATabClosesTheSelectedDrawingAfterTheHostsQuestion) {
    // b.dwg is marked as modified, so closing it asks whether to save.
    documents[1]->database()->setModified(true);
    ui::clearShownMessageBoxes();
    press(ui::WmLButtonDblClk, {300, 5});
    EXPECT_EQ(openNames().size(), 3u) << "not on a tab";
    // The first scripted answer cancels the first double click's question, and "no" answers the
    // second one's question.
    answer("*cancel*\n@dlg no click");
    press(ui::WmLButtonDblClk, {90, 5});
    EXPECT_EQ(openNames().size(), 3u) << "the question cancelled";
    press(ui::WmLButtonDblClk, {90, 5});
    EXPECT_EQ(openNames(), (std::vector<std::string>{"a.dwg", "c.dwg"}));
    // Each of the two double clicks on the tab showed one question.
    EXPECT_EQ(ui::shownMessageBoxes().size(), 2u);
}

TEST_F(TabStripCommands, ARightClickShowsTheTabsMenuOnATabAndTheStripsMenuElsewhere) {
    ui::clearTrackedPopupMenus();
    // The tab's menu is answered with "关闭", which closes a.dwg once the right press has selected
    // it.
    answer("@dlg menu choose 关闭");
    press(ui::WmRButtonDown, {40, 5});
    EXPECT_EQ(strip.GetCurSel(), 0) << "selected as a left press selects";
    EXPECT_EQ(openNames(), (std::vector<std::string>{"b.dwg", "c.dwg"}));
    // The strip's menu is cancelled, so no drawing changes.
    answer("*cancel*");
    press(ui::WmRButtonDown, {300, 5});
    const std::vector<ui::TrackedMenu>& menus = ui::trackedPopupMenus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].items, (std::vector<std::string>{"关闭", "关于"}));
    EXPECT_EQ(menus[1].items, (std::vector<std::string>{"新建", "打开", "关闭全部", "关于"}));
    // The right press on a tab notified the parent with code 2 first.
    EXPECT_EQ(parent.heard.front(), "2 0 a.dwg");
}

} // namespace
