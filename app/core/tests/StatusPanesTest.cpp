// The status-bar panes "自动桥架" and "关联": inserted after the host's pane "模型" (at the left end
// without one), each showing its switch by its style (8 on, 2 off) and turning it over at a left
// click; the other clicks change nothing.

#include "VossikFixture.h"

#include "app/core/AutoTray.h"

#include "entities/trays/equipref/FNCRef.h"

#include "ui/frame/StatusBar.h"

#include <string>
#include <vector>

namespace {

using StatusPanes = testsupport::VossikHost;
using ui::StatusBar;

// A snapshot of one pane. The defaulted comparison checks every field, so a test can compare whole
// lists of panes.
struct PaneView {
    std::string text;
    std::string tooltip;
    unsigned style = 0;
    int minWidth = 0;
    bool enabled = false;
    bool visible = false;
    bool operator==(const PaneView&) const = default;
};

// Lets gtest print a mismatched pane as text, tooltip, style and width, noting "disabled" or
// "hidden" only when a flag is off.
std::ostream& operator<<(std::ostream& out, const PaneView& pane) {
    return out << pane.text << " (" << pane.tooltip << ") style " << pane.style << ", min width "
               << pane.minWidth << (pane.enabled ? "" : ", disabled") << (pane.visible ? "" : ", hidden");
}

// The panes the status bar reports as the module's, read into snapshots in the order it gives
// them.
std::vector<PaneView> modulePanes() {
    std::vector<PaneView> found;
    for (const ui::StatusPane* pane : StatusBar::application().modulePanes())
        found.push_back({pane->text(), pane->toolTipText(), pane->style(), pane->minWidth(),
                         pane->isEnabled(), pane->isVisible()});
    return found;
}

int indexOf(const std::string& text) {
    StatusBar& bar = StatusBar::application();
    return bar.indexOf(bar.findPane(text));
}

// Each case has a suffix for the test name, the host pane's text to set up, and the index the tray
// pane must get.
struct HostPaneCase {
    const char* name;
    const char* hostPaneText;
    int trayPaneIndex;
};

class PanePlace : public StatusPanes, public ::testing::WithParamInterface<HostPaneCase> {};

TEST_P(PanePlace, FollowTheHostsModelPaneOrStandAtTheLeftEnd) {
    // The host pane's text is set before the module loads, because loading is when the panes are
    // inserted.
    StatusBar::application().setHostPaneText(GetParam().hostPaneText);
    newDrawingWith({});
    loadVossik();
    EXPECT_EQ(indexOf("自动桥架"), GetParam().trayPaneIndex);
    // The association pane always comes straight after the tray pane.
    EXPECT_EQ(indexOf("关联"), GetParam().trayPaneIndex + 1);
    const int trayWidth = StatusBar::application().textWidth("自动桥架");
    const int linkWidth = StatusBar::application().textWidth("关联");
    // Both switches start on (style 8), and each pane's minimum width is the width of its own
    // text.
    EXPECT_EQ(modulePanes(), (std::vector<PaneView>{
                                 {"自动桥架", "连接块到桥架的时候是否自动找桥架", 8, trayWidth, true, true},
                                 {"关联", "块和线是否自动关联", 8, linkWidth, true, true}}));
}

// Another host pane, such as "布局1", places the panes at the left end, just as having no host pane
// does.
INSTANTIATE_TEST_SUITE_P(HostPanes, PanePlace,
                         ::testing::Values(HostPaneCase{"AfterModel", "模型", 1},
                                           HostPaneCase{"NoHostPane", "", 0},
                                           HostPaneCase{"OtherHostPane", "布局1", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pane's text, and the function that reads the switch that pane shows.
struct SwitchCase {
    const char* pane;
    bool (*read)();
};

class PaneSwitch : public StatusPanes, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PaneSwitch, ALeftClickTurnsTheSwitchOverAndTheStyleFollowsOtherClicksDoNothing) {
    newDrawingWith({});
    loadVossik();
    StatusBar& bar = StatusBar::application();
    const int index = indexOf(GetParam().pane);
    const ui::StatusPane* pane = bar.pane(index);
    // Each switch must be on when the module loads.
    ASSERT_TRUE(GetParam().read());
    // Right and double clicks are handled (clickPane returns true) but change neither the switch
    // nor the style.
    for (const ui::PaneClick click : {ui::PaneClick::Right, ui::PaneClick::Double}) {
        ASSERT_TRUE(bar.clickPane(index, click));
        EXPECT_TRUE(GetParam().read());
        EXPECT_EQ(pane->style(), 8u);
    }
    ASSERT_TRUE(bar.clickPane(index, ui::PaneClick::Left));
    EXPECT_FALSE(GetParam().read());
    // A left click turns the switch off, and the style follows to 2.
    EXPECT_EQ(pane->style(), 2u);
    ASSERT_TRUE(bar.clickPane(index, ui::PaneClick::Left));
    EXPECT_TRUE(GetParam().read()) << "a second click gives the first state back";
    EXPECT_EQ(pane->style(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Switches, PaneSwitch,
                         ::testing::Values(SwitchCase{"自动桥架", &IsAutoTray},
                                           SwitchCase{"关联", &FNent_GetGL}),
                         [](const auto& info) {
                             // Names the cases by position: the first is AutoTray, the second
                             // Association.
                             return std::string(info.index == 0 ? "AutoTray" : "Association");
                         });

TEST_F(StatusPanes, ShowTheSwitchAsItStandsAtStartUp) {
    newDrawingWith({});
    // The switch is turned off before loading, so the pane must start at style 2. One left click
    // then turns it on.
    SetAutoTray(false);
    loadVossik();
    const ui::StatusPane* pane = StatusBar::application().findPane("自动桥架");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->style(), 2u);
    ASSERT_TRUE(StatusBar::application().clickPane(indexOf("自动桥架"), ui::PaneClick::Left));
    EXPECT_TRUE(IsAutoTray());
    EXPECT_EQ(pane->style(), 8u);
}

} // namespace
