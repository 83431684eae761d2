// The application status bar: panes inserted at an index, removed, found and clicked, the host's own
// pane that a setting leaves out, and what a reset and a snapshot see.
#include "ui/frame/StatusBar.h"

#include "shared/HostServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ui::PaneClick;
using ui::StatusBar;
using ui::StatusPane;
using Texts = std::vector<std::string>;

// A module's pane that notes every click it hears.
class NotingPane : public StatusPane {
public:
    // The text is set through StatusPane::setText, and it is the text the bar lays out and that
    // findPane matches.
    explicit NotingPane(std::string text) { setText(std::move(text)); }
    // Each click is kept as "kind flags x,y": a left click with flags 1 at {5, 7} reads "left 1
    // 5,7".
    std::vector<std::string> clicks;

    void onLButtonDown(unsigned flags, ui::Point point) override { note("left", flags, point); }
    void onRButtonDown(unsigned flags, ui::Point point) override { note("right", flags, point); }
    void onLButtonDblClk(unsigned flags, ui::Point point) override { note("double", flags, point); }

private:
    void note(const char* kind, unsigned flags, ui::Point point) {
        clicks.push_back(std::string(kind) + " " + std::to_string(flags) + " " + std::to_string(point.x) +
                         "," + std::to_string(point.y));
    }
};

// Both set-up and tear-down reset the host services, because every test works on the one shared
// application bar.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override { shared::HostServices::instance().resetAll(); }
    void TearDown() override { shared::HostServices::instance().resetAll(); }

    // Collects the pane texts in index order, from 0 up to paneCount.
    static Texts texts() {
        Texts all;
        const StatusBar& bar = StatusBar::application();
        for (int i = 0; i < bar.paneCount(); ++i)
            all.push_back(bar.pane(i)->text());
        return all;
    }
    StatusBar& bar = StatusBar::application();
};

TEST_F(StatusBarTest, AFreshBarHoldsTheHostsPaneAlone) {
    EXPECT_EQ(texts(), Texts{"模型"});
    EXPECT_EQ(bar.hostPane(), bar.pane(0));
    EXPECT_TRUE(bar.modulePanes().empty());
}

// One insertion: the host pane setting, the index asked of insertPane, whether the insert must
// succeed, and the pane texts expected after it.
struct InsertCase {
    const char* name;
    const char* hostPane; // the setting: the host's pane text, empty for none
    int index;
    bool inserted;
    Texts after;
};

class PaneInsertion : public StatusBarTest, public ::testing::WithParamInterface<InsertCase> {};

// Each case sets the host pane, appends one module pane, then inserts a second at the case's
// index. The update count is read after the first insert, so it must grow by one only for an
// accepted second insert.
TEST_P(PaneInsertion, PutsThePaneAtItsIndex) {
    const InsertCase& c = GetParam();
    bar.setHostPaneText(c.hostPane);
    NotingPane first("关联");
    ASSERT_TRUE(bar.insertPane(bar.paneCount(), &first));
    NotingPane pane("自动桥架");
    const int updates = bar.updateCount();
    EXPECT_EQ(bar.insertPane(c.index, &pane), c.inserted);
    EXPECT_EQ(texts(), c.after);
    EXPECT_EQ(bar.updateCount(), updates + (c.inserted ? 1 : 0));
}

// Indices run from 0 to paneCount. With the host's pane and one module pane there are two panes,
// so 2 appends at the right end, while 3 and -1 are refused and leave the bar as it was. An empty
// setting leaves no host pane, so 0 is the left end of a one-pane bar.
INSTANTIATE_TEST_SUITE_P(
    StatusBar, PaneInsertion,
    ::testing::Values(InsertCase{"AfterTheHostsPane", "模型", 1, true, {"模型", "自动桥架", "关联"}},
                      InsertCase{"AtTheLeftEnd", "模型", 0, true, {"自动桥架", "模型", "关联"}},
                      InsertCase{"AtTheRightEnd", "模型", 2, true, {"模型", "关联", "自动桥架"}},
                      InsertCase{"WithoutTheHostsPane", "", 0, true, {"自动桥架", "关联"}},
                      InsertCase{"PastTheEnd", "模型", 3, false, {"模型", "关联"}},
                      InsertCase{"BeforeTheStart", "模型", -1, false, {"模型", "关联"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pane already on the bar is refused at any index, and so is null. findPane matches by text and
// gives null for a text that no pane has.
TEST_F(StatusBarTest, APaneIsInsertedOnceAndNullIsRefused) {
    NotingPane pane("关联");
    EXPECT_TRUE(bar.insertPane(1, &pane));
    EXPECT_FALSE(bar.insertPane(0, &pane));
    EXPECT_FALSE(bar.insertPane(0, nullptr));
    EXPECT_EQ(texts(), (Texts{"模型", "关联"}));
    EXPECT_EQ(bar.findPane("关联"), &pane);
    EXPECT_EQ(bar.indexOf(&pane), 1);
    EXPECT_EQ(bar.findPane("auto"), nullptr);
}

// Removal works by pointer or by index. Refused are: a pane never inserted, index 0 while it holds
// the host's pane, and an index past the end. Clearing the setting then leaves no pane at all.
TEST_F(StatusBarTest, RemovesModulePanesButNotTheHostsOwn) {
    NotingPane one("关联"), two("自动桥架"), stranger("other");
    bar.insertPane(1, &one);
    bar.insertPane(2, &two);
    EXPECT_FALSE(bar.removePane(&stranger));
    EXPECT_FALSE(bar.removePane(0)) << "the host's pane goes only by its setting";
    EXPECT_FALSE(bar.removePane(7));
    EXPECT_TRUE(bar.removePane(&one));
    EXPECT_EQ(texts(), (Texts{"模型", "自动桥架"}));
    EXPECT_TRUE(bar.removePane(1));
    EXPECT_EQ(texts(), Texts{"模型"});
    bar.setHostPaneText("");
    EXPECT_EQ(bar.paneCount(), 0);
    EXPECT_EQ(bar.hostPane(), nullptr);
}

// Panes stand left to right from x 0, each as wide as its text or its minimum, whichever is wider.
// The "x" pane is narrower than 80, so it spans model + 26 to model + 106. Once hidden, a pane
// gets an empty rectangle and the panes after it close the gap.
TEST_F(StatusBarTest, PanesStandSideBySideAsWideAsTheirTextOrTheirMinimum) {
    NotingPane narrow("关联"), wide("x");
    wide.setMinWidth(80);
    bar.insertPane(1, &narrow);
    bar.insertPane(2, &wide);
    const int model = bar.textWidth("模型");
    EXPECT_EQ(bar.textWidth("关联"), 26) << "a full-width character is as wide as the font is high";
    EXPECT_EQ(bar.paneRect(0), (ui::Rect{0, 0, model, StatusBar::kHeight}));
    EXPECT_EQ(bar.paneRect(1), (ui::Rect{model, 0, model + 26, StatusBar::kHeight}));
    EXPECT_EQ(bar.paneRect(2), (ui::Rect{model + 26, 0, model + 106, StatusBar::kHeight}));
    narrow.setVisible(false);
    EXPECT_EQ(bar.paneRect(1), ui::Rect{});
    EXPECT_EQ(bar.paneRect(2), (ui::Rect{model, 0, model + 80, StatusBar::kHeight}));
}

// One click: its kind, the pane's enabled and visible flags, and what the pane must hear; an empty
// list means the click is refused.
struct ClickCase {
    const char* name;
    PaneClick click;
    bool enabled;
    bool visible;
    std::vector<std::string> heard;
};

class PaneClicks : public StatusBarTest, public ::testing::WithParamInterface<ClickCase> {};

// With the host's pane cleared, the module pane sits at index 0. clickPane returns true exactly
// when the pane heard the click; the flags read 1 for left and double clicks and 2 for right ones.
TEST_P(PaneClicks, GoToThePanesHandlerWithThePoint) {
    const ClickCase& c = GetParam();
    bar.setHostPaneText("");
    NotingPane pane("关联");
    pane.setEnabled(c.enabled);
    pane.setVisible(c.visible);
    bar.insertPane(0, &pane);
    EXPECT_EQ(bar.clickPane(0, c.click, {5, 7}), !c.heard.empty());
    EXPECT_EQ(pane.clicks, c.heard);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, PaneClicks,
                         ::testing::Values(ClickCase{"Left", PaneClick::Left, true, true, {"left 1 5,7"}},
                                           ClickCase{"Right", PaneClick::Right, true, true, {"right 2 5,7"}},
                                           ClickCase{
                                               "Double", PaneClick::Double, true, true, {"double 1 5,7"}},
                                           ClickCase{"Disabled", PaneClick::Left, false, true, {}},
                                           ClickCase{"Hidden", PaneClick::Left, true, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a point, the click goes to the pane's middle. The pane starts at model and is 26 wide,
// so x is model + 13 and y is 11. Index 2 holds no pane, so that click is refused.
TEST_F(StatusBarTest, AClickWithoutAPointLandsInThePanesMiddle) {
    NotingPane pane("关联");
    bar.insertPane(1, &pane);
    EXPECT_TRUE(bar.clickPane(1, PaneClick::Left));
    const int model = bar.textWidth("模型");
    EXPECT_EQ(pane.clicks, std::vector<std::string>{"left 1 " + std::to_string(model + 13) + ",11"});
    EXPECT_FALSE(bar.clickPane(2, PaneClick::Left));
}

// The snapshot names each module pane as "text @ address" under one key and leaves out the host's
// pane. The reset removes the module panes, leaving only the host's pane, and drops the key.
TEST_F(StatusBarTest, TheSnapshotListsModulePanesAndTheResetTakesThemOut) {
    auto pane = std::make_unique<NotingPane>("关联");
    bar.setHostPaneText("模型");
    bar.insertPane(1, pane.get());
    const shared::ServiceSnapshot snapshot = shared::HostServices::instance().snapshot();
    ASSERT_EQ(snapshot.count("status bar panes"), 1u);
    EXPECT_EQ(snapshot.at("status bar panes"),
              std::vector<std::string>{"关联 @ " + shared::snapshotAddress(pane.get())});
    shared::HostServices::instance().resetAll();
    EXPECT_EQ(texts(), Texts{"模型"});
    EXPECT_EQ(shared::HostServices::instance().snapshot().count("status bar panes"), 0u);
}

} // namespace
