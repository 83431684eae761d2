/*
 * Tests the window message layer: sent and posted messages, pre-translation, focus and capture,
 * timers on a manual clock, destruction order, deferred creation, self-deletion, hit testing and
 * invalidation. LoggingWindow logs each message it handles as its name and the message number, so
 * a test can compare the log with the order it expects. SelfDeletingWindow counts its own
 * deletions. Tests clear the log after setup, so messages from creating the windows do not count.
 */
#include "ui/MessageQueue.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs every message it handles as "name:id" and can swallow one message id in pre-translation.
class LoggingWindow : public ui::Window {
public:
    LoggingWindow(std::vector<std::string>& log, std::string name, ui::Window* parent = nullptr, int id = 0)
        : ui::Window(parent, id), m_log(log), m_name(std::move(name)) {}
    LoggingWindow(std::vector<std::string>& log, std::string name, Deferred)
        : ui::Window(Deferred{}), m_log(log), m_name(std::move(name)) {}
    // Destroys its window while this object is still whole, so the destroy messages can still be
    // logged.
    ~LoggingWindow() override { destroyWindow(); }

    // The one message id that preTranslateMessage takes.
    unsigned swallow = 0;
    // Returned for WmCreate; -1 makes create fail, as the deferred-creation test shows.
    ui::LResult createAnswer = 0;

    bool preTranslateMessage(ui::Message& message) override {
        if (message.id != swallow)
            return false;
        m_log.push_back(m_name + " swallowed " + std::to_string(message.id));
        return true;
    }

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        m_log.push_back(m_name + ":" + std::to_string(message));
        if (message == ui::WmCreate)
            return createAnswer;
        return defaultWindowProc(message, wParam, lParam);
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A window that deletes itself when its window is destroyed, as in-place editors do.
class SelfDeletingWindow : public ui::Window {
public:
    explicit SelfDeletingWindow(ui::Window* parent) : ui::Window(parent, 5) {}
    // Shared by all instances; the test resets it before closing an editor.
    static inline int deleted = 0;
    ~SelfDeletingWindow() override { ++deleted; }

protected:
    // Runs after the window is fully destroyed. Because it deletes this object, such windows have
    // to be made with new.
    void postNcDestroy() override { delete this; }
};

std::string id(unsigned message) {
    return std::to_string(message);
}

TEST(MessageTest, RegisteredNamesKeepTheirNumbersAndIgnoreCase) {
    // Numbers start at WmRegisteredFirst, a name matches in any letter case, and a different name
    // gets a different number.
    const unsigned first = ui::registerWindowMessage("BtnBlkView");
    EXPECT_GE(first, static_cast<unsigned>(ui::WmRegisteredFirst));
    EXPECT_EQ(ui::registerWindowMessage("btnblkview"), first);
    EXPECT_NE(ui::registerWindowMessage("BtnList"), first);
}

TEST(MessageTest, ParameterPackingRoundTripsNegativePoints) {
    // A negative x has to survive being packed into an LParam and unpacked again.
    const ui::Point point{-5, 300};
    EXPECT_EQ(ui::pointFromLParam(ui::lParamFromPoint(point)), point);
    EXPECT_EQ(ui::loWord(ui::makeWParam(1001, 7)), 1001u);
    EXPECT_EQ(ui::hiWord(ui::makeWParam(1001, 7)), 7u);
}

TEST(MessageTest, SentMessagesArriveAtOncePostedOnesWhenPumped) {
    std::vector<std::string> log;
    LoggingWindow window(log, "w");
    log.clear();
    // The sent message is handled at once, while the posted one waits in the queue until it is
    // pumped.
    window.postMessage(ui::WmUser + 1);
    window.sendMessage(ui::WmUser + 2);
    EXPECT_EQ(log, (std::vector<std::string>{"w:" + id(ui::WmUser + 2)}));
    ui::Message peeked;
    EXPECT_TRUE(ui::peekMessage(peeked, &window, ui::WmUser + 1, ui::WmUser + 1, false));
    ui::pumpMessages();
    EXPECT_EQ(log.back(), "w:" + id(ui::WmUser + 1));
    // After the pump, nothing is left queued for the window.
    EXPECT_FALSE(ui::peekMessage(peeked, &window, 0, 0, false));
}

TEST(MessageTest, PreTranslationRunsFromTheWindowUpToItsAncestors) {
    std::vector<std::string> log;
    LoggingWindow dialog(log, "dialog");
    LoggingWindow control(log, "control", &dialog, 1);
    // The dialog swallows key-downs meant for its child control. Dispatch then returns false and
    // the control never sees the key, while the character passes through to the control.
    dialog.swallow = ui::WmKeyDown;
    log.clear();
    ui::Message key{&control, ui::WmKeyDown, ui::VkReturn, 0};
    EXPECT_FALSE(ui::dispatchMessage(key));
    ui::Message character{&control, ui::WmChar, 'a', 0};
    EXPECT_TRUE(ui::dispatchMessage(character));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog swallowed " + id(ui::WmKeyDown),
                                             "control:" + id(ui::WmChar)}));
}

TEST(MessageTest, AMessageForADeletedWindowIsNotDispatched) {
    ui::Window dialog;
    auto* control = new ui::Window(&dialog, 1);
    ui::Message key{control, ui::WmKeyDown, ui::VkReturn, 0};
    delete control;
    // The message still names the deleted control, and dispatch refuses it with false.
    EXPECT_FALSE(ui::dispatchMessage(key));
}

TEST(MessageTest, FocusMovesWithKillFocusBeforeSetFocus) {
    std::vector<std::string> log;
    LoggingWindow first(log, "first");
    LoggingWindow second(log, "second");
    first.setFocus();
    log.clear();
    // setFocus returns the window that had the focus. That window gets WmKillFocus before the new
    // one gets WmSetFocus.
    EXPECT_EQ(second.setFocus(), &first);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first:" + id(ui::WmKillFocus), "second:" + id(ui::WmSetFocus)}));
    EXPECT_EQ(ui::focusWindow(), &second);
    // Destroying the focused window leaves no window with the focus.
    second.destroyWindow();
    EXPECT_EQ(ui::focusWindow(), nullptr);
}

TEST(MessageTest, CaptureIsHeldUntilReleased) {
    ui::Window window;
    window.setCapture();
    EXPECT_EQ(ui::captureWindow(), &window);
    ui::releaseCapture();
    EXPECT_EQ(ui::captureWindow(), nullptr);
}

TEST(MessageTest, TimersFireAtTheirPeriodOnTheManualClock) {
    std::vector<std::string> log;
    LoggingWindow window(log, "w");
    // Timer id 150 with a period of 50.
    window.setTimer(150, 50);
    log.clear();
    ui::advanceTime(49);
    EXPECT_TRUE(log.empty());
    // 49 plus 151 makes 200 ms, giving ticks at 50, 100, 150 and 200: four lines.
    ui::advanceTime(151);
    EXPECT_EQ(log.size(), 4u);
    ui::sleep(500);
    ui::pumpMessages();
    EXPECT_EQ(log.size(), 5u) << "time slept through gives one tick, not ten";
    // killTimer returns true once, then false for an id that is no longer set.
    EXPECT_TRUE(window.killTimer(150));
    ui::advanceTime(200);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_FALSE(window.killTimer(150));
}

TEST(MessageTest, DestroyingSendsDestroyToTheWindowThenItsChildren) {
    std::vector<std::string> log;
    LoggingWindow dialog(log, "dialog");
    LoggingWindow control(log, "control", &dialog, 1);
    control.setTimer(1, 10);
    control.postMessage(ui::WmUser);
    log.clear();
    // WmClose leads to destruction. WmDestroy goes to the parent first, then WmNcDestroy goes to
    // the child first.
    dialog.sendMessage(ui::WmClose);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:" + id(ui::WmClose), "dialog:" + id(ui::WmDestroy),
                                             "control:" + id(ui::WmDestroy), "control:" + id(ui::WmNcDestroy),
                                             "dialog:" + id(ui::WmNcDestroy)}));
    EXPECT_FALSE(ui::isWindow(&control));
    EXPECT_FALSE(control.hasWindow());
    log.clear();
    ui::advanceTime(100);
    EXPECT_TRUE(log.empty()) << "no timer or posted message reaches a destroyed window";
}

TEST(MessageTest, DeferredWindowsAreCreatedLaterAndCanRefuseCreation) {
    std::vector<std::string> log;
    ui::Window parent;
    LoggingWindow refused(log, "refused", ui::Window::Deferred{});
    refused.createAnswer = -1;
    // A createAnswer of -1 makes create fail and leaves the parent with no child.
    EXPECT_FALSE(refused.create(&parent, {0, 0, 10, 10}, 3, ui::WsChild | ui::WsVisible));
    EXPECT_TRUE(parent.children().empty());
    LoggingWindow created(log, "created", ui::Window::Deferred{});
    EXPECT_FALSE(ui::isWindow(&created));
    EXPECT_TRUE(created.create(&parent, {0, 0, 10, 10}, 4, ui::WsChild | ui::WsVisible, "text"));
    EXPECT_EQ(parent.child(4), &created);
    EXPECT_EQ(created.text(), "text");
}

TEST(MessageTest, SelfDeletingWindowsDeleteThemselvesOnClose) {
    ui::Window grid;
    auto* editor = new SelfDeletingWindow(&grid);
    SelfDeletingWindow::deleted = 0;
    // The close destroys the window, and postNcDestroy then deletes the editor, which also leaves
    // the grid with no child.
    editor->postMessage(ui::WmClose);
    ui::pumpMessages();
    EXPECT_EQ(SelfDeletingWindow::deleted, 1);
    EXPECT_TRUE(grid.children().empty());
}

TEST(MessageTest, WindowFromPointFindsTheDeepestVisibleWindow) {
    ui::Window dialog;
    dialog.setWindowPos(5000, 5000, 200, 100, 0);
    ui::Window list(&dialog, 1);
    list.setWindowPos(10, 10, 50, 50, 0);
    // 5020 falls inside the list, which spans 5010 to 5060; 5100 falls only in the dialog.
    EXPECT_EQ(ui::windowFromPoint({5020, 5020}), &list);
    EXPECT_EQ(ui::windowFromPoint({5100, 5020}), &dialog);
    list.showWindow(false);
    // Hidden windows are skipped, so the dialog is found under the list.
    EXPECT_EQ(ui::windowFromPoint({5020, 5020}), &dialog);
    // Screen 5020,5025 minus the list's origin 5010,5010 gives 10,15.
    EXPECT_EQ(list.screenToClient(ui::Point{5020, 5025}), (ui::Point{10, 15}));
}

TEST(MessageTest, InvalidationsCollectUntilPainted) {
    ui::Window window;
    window.setWindowPos(0, 0, 100, 100, 0);
    window.invalidateRect({0, 10, 100, 11});
    window.invalidateRect({0, 50, 20, 60}, false);
    // The update area is the union of both rectangles, x 0 to 100 and y 10 to 60, while each
    // rectangle is also kept as an invalidation of its own.
    EXPECT_EQ(window.updateRect(), (ui::Rect{0, 10, 100, 60}));
    EXPECT_EQ(window.invalidations().size(), 2u);
    // Painting clears the pending area.
    window.updateWindow();
    EXPECT_FALSE(window.needsPaint());
}

} // namespace
