// Modules' filters of window messages: asked in the order they were added, the first that handles a
// message ends it (the filters after it and the window are not reached), removed filters are not
// asked, and a dispatched message passes the filters first.
#include "ui/frame/MessageFilters.h"

#include "shared/HostServices.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The filters' calls in order, so each case can check which filters were asked; SetUp clears it.
std::vector<std::string> g_asked;

// Notes the message and never handles it, so the chain always goes on past it.
bool passingFilter(ui::Message* message) {
    g_asked.push_back("passing " + std::to_string(message->id));
    return false;
}

// Handles left double-clicks only.
bool doubleClickFilter(ui::Message* message) {
    g_asked.push_back("double-click " + std::to_string(message->id));
    return message->id == ui::WmLButtonDblClk;
}

// Added last; it is reached only when neither filter before it handles the message.
bool lastFilter(ui::Message* message) {
    g_asked.push_back("last " + std::to_string(message->id));
    return false;
}

// A window that notes the messages it is sent.
class NotingWindow : public ui::Window {
public:
    std::vector<unsigned> received;

protected:
    // Notes each message that gets past the filters.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        received.push_back(message);
        return Window::windowProc(message, wParam, lParam);
    }
};

class MessageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared::HostServices::instance().resetAll();
        g_asked.clear();
    }
    void TearDown() override { shared::HostServices::instance().resetAll(); }
};

// One chain run: the message sent, whether the double-click filter is removed before dispatch,
// whether a filter should handle it, and the filters expected to be asked.
struct ChainCase {
    const char* name;
    unsigned message;
    bool removeDoubleClick;
    bool handled;
    std::vector<std::string> asked;
};

class FilterChain : public MessageFilterTest, public ::testing::WithParamInterface<ChainCase> {};

// The three filters are added in this order, so the expected `asked` lists follow it.
TEST_P(FilterChain, AsksInOrderUntilOneHandles) {
    const ChainCase& c = GetParam();
    ASSERT_TRUE(ui::addMessageFilter(&passingFilter));
    ASSERT_TRUE(ui::addMessageFilter(&doubleClickFilter));
    ASSERT_TRUE(ui::addMessageFilter(&lastFilter));
    if (c.removeDoubleClick) {
        ASSERT_TRUE(ui::removeMessageFilter(&doubleClickFilter));
    }
    NotingWindow window;
    ui::Message message{&window, c.message, 0, 0};
    // dispatchMessage returns true only when the message went on to the window, which is the
    // opposite of a filter handling it.
    EXPECT_EQ(ui::dispatchMessage(message), !c.handled);
    EXPECT_EQ(g_asked, c.asked);
    EXPECT_EQ(window.received, c.handled ? std::vector<unsigned>{} : std::vector<unsigned>{c.message});
}

// A double-click is handled by the second filter, so the last filter and the window are skipped. A
// button-down passes all three and reaches the window. With the double-click filter removed, a
// double-click passes the other two and reaches the window.
INSTANTIATE_TEST_SUITE_P(
    MessageFilters, FilterChain,
    ::testing::Values(
        ChainCase{"HandledStopsTheChainAndTheWindow",
                  ui::WmLButtonDblClk,
                  false,
                  true,
                  {"passing 515", "double-click 515"}},
        ChainCase{"NotHandledReachesTheWindow",
                  ui::WmLButtonDown,
                  false,
                  false,
                  {"passing 513", "double-click 513", "last 513"}},
        ChainCase{"RemovedIsNotAsked", ui::WmLButtonDblClk, true, false, {"passing 515", "last 515"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Null is refused, a second add of the same filter is refused, and removing a filter that is not
// in the list is refused, including a second removal of one already removed.
TEST_F(MessageFilterTest, AddsAFilterOnceAndRemovesOnlyWhatWasAdded) {
    EXPECT_FALSE(ui::addMessageFilter(nullptr));
    EXPECT_TRUE(ui::addMessageFilter(&passingFilter));
    EXPECT_FALSE(ui::addMessageFilter(&passingFilter));
    EXPECT_FALSE(ui::removeMessageFilter(&lastFilter));
    EXPECT_EQ(ui::messageFilters(), std::vector<ui::MessageFilter>{&passingFilter});
    EXPECT_TRUE(ui::removeMessageFilter(&passingFilter));
    EXPECT_FALSE(ui::removeMessageFilter(&passingFilter));
    EXPECT_TRUE(ui::messageFilters().empty());
}

// The snapshot has one "message filters" key with one entry per added filter, and resetAll empties
// the list.
TEST_F(MessageFilterTest, TheSnapshotListsTheFiltersAndTheResetRemovesThem) {
    ui::addMessageFilter(&doubleClickFilter);
    const shared::ServiceSnapshot snapshot = shared::HostServices::instance().snapshot();
    ASSERT_EQ(snapshot.count("message filters"), 1u);
    EXPECT_EQ(snapshot.at("message filters").size(), 1u);
    shared::HostServices::instance().resetAll();
    EXPECT_TRUE(ui::messageFilters().empty());
}

} // namespace
