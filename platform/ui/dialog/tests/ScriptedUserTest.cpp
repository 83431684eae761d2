/*
 * Exercises the scripted user's generic input on controls that have no actions of their own. It
 * covers mouse presses and moves carrying modifier flags, capture routing, keys, characters, the
 * wheel, waits that fire timers, and key names. Two Canvas objects are subclassed onto the
 * dialog's custom controls in SetUp and log the key, mouse and timer messages that reach them.
 * TearDown releases held keys and destroys the dialog, so each test starts with no modifier down.
 */
#include "ui/dialog/ScriptedUser.h"

#include "ui/MessageQueue.h"
#include "ui/controls/Cursor.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/Keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kCanvas = 1010;
constexpr int kOther = 1011;

// A control with no actions of its own: it records the messages the generic input sends it and
// takes the mouse capture on a left button press, as a drag would.
class Canvas : public ui::Window {
public:
    using Window::Window;
    std::vector<ui::Message> received;
    // Whether the release was already waiting in the queue when the last press was handled.
    bool releaseQueuedAtPress = false;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        // These checks treat each of the two id spans as one contiguous range.
        const bool key = message >= ui::WmKeyDown && message <= ui::WmChar;
        const bool mouse = message >= ui::WmMouseMove && message <= ui::WmMouseWheel;
        if (key || mouse || message == ui::WmTimer)
            received.push_back({this, message, wParam, lParam});
        if (message == ui::WmLButtonDown) {
            ui::Message release;
            // The final false only peeks: the release stays queued for the pump to deliver.
            // setCapture then routes later mouse input here until the release.
            releaseQueuedAtPress = ui::peekMessage(release, this, ui::WmLButtonUp, ui::WmLButtonUp, false);
            setCapture();
        }
        // Once capture is released, mouse input addressed to another control goes to that control.
        if (message == ui::WmLButtonUp)
            ui::releaseCapture();
        return Window::windowProc(message, wParam, lParam);
    }
};

struct ScriptedUserFixture : ::testing::Test {
    // The two custom controls occupy {10,10,110,110} and {200,10,300,110} in the dialog's client
    // area.
    ui::Dialog dialog{ui::DialogTemplate{
        "Canvas",
        {0, 0, 400, 300},
        ui::WsPopup | ui::WsVisible,
        {{kCanvas, "custom", "", {10, 10, 110, 110}, 0}, {kOther, "custom", "", {200, 10, 300, 110}, 0}}}};
    Canvas canvas{ui::Window::Deferred{}};
    Canvas other{ui::Window::Deferred{}};

    void SetUp() override {
        ui::releaseKeys();
        ASSERT_TRUE(dialog.createModeless());
        ASSERT_TRUE(dialog.subclassDlgItem(kCanvas, canvas));
        ASSERT_TRUE(dialog.subclassDlgItem(kOther, other));
    }
    void TearDown() override {
        ui::releaseKeys();
        dialog.destroyWindow();
    }
    bool act(const char* control, const char* action, const char* value) {
        return dialog.performUserAction(ui::dialogAction(control, action, value));
    }
};

// Only three messages arrive, so the shift and ctrl actions send the canvas nothing themselves.
// Each modifier held appears in the later wParams. The release drops MkLButton. The cursor ends at
// the release point in screen coordinates.
TEST_F(ScriptedUserFixture, MouseMessagesCarryThePointTheButtonsAndTheKeys) {
    ASSERT_TRUE(act("1010", "shift", "down"));
    ASSERT_TRUE(act("1010", "lbuttondown", "5,6"));
    ASSERT_TRUE(act("1010", "ctrl", "down"));
    ASSERT_TRUE(act("1010", "mousemove", "-3,7"));
    ASSERT_TRUE(act("1010", "lbuttonup", "8,9"));
    ASSERT_EQ(canvas.received.size(), 3u);
    EXPECT_EQ(canvas.received[0].id, ui::WmLButtonDown);
    EXPECT_EQ(canvas.received[0].wParam, ui::MkLButton | ui::MkShift);
    EXPECT_EQ(ui::pointFromLParam(canvas.received[0].lParam), (ui::Point{5, 6}));
    EXPECT_EQ(canvas.received[1].wParam, ui::MkLButton | ui::MkShift | ui::MkControl);
    EXPECT_EQ(ui::pointFromLParam(canvas.received[1].lParam), (ui::Point{-3, 7}));
    EXPECT_EQ(canvas.received[2].id, ui::WmLButtonUp);
    EXPECT_EQ(canvas.received[2].wParam, ui::MkShift | ui::MkControl);
    EXPECT_EQ(ui::cursorPos(), canvas.clientToScreen(ui::Point{8, 9}));
}

// When the release is already queued, the press pulls it from the stream, so the press handler
// finds it waiting. pumpMessages then delivers it and clears the left-button flag. With a wait
// queued instead, the press finds nothing.
TEST_F(ScriptedUserFixture, APressReleasedAtOnceFindsItsReleaseQueuedAndAHeldOneDoesNot) {
    shared::InputQueue& queue = shared::InputQueue::instance();
    queue.clear();
    queue.push(ui::dialogAction("1010", "lbuttonup", "5,5"));
    ASSERT_TRUE(act("1010", "lbuttondown", "5,5"));
    EXPECT_TRUE(canvas.releaseQueuedAtPress);
    EXPECT_EQ(queue.peek(), nullptr) << "the release was taken from the stream";
    ui::pumpMessages();
    ASSERT_EQ(canvas.received.size(), 2u);
    EXPECT_EQ(canvas.received[1].id, ui::WmLButtonUp);
    EXPECT_EQ(ui::mouseKeyFlags() & ui::MkLButton, 0u);

    queue.push(ui::dialogAction("1010", "wait", "300"));
    ASSERT_TRUE(act("1010", "lbuttondown", "5,5"));
    EXPECT_FALSE(canvas.releaseQueuedAtPress);
    queue.clear();
}

// While canvas holds the capture, the move at 10,20 on the other control reaches canvas in its own
// coordinates: 200 - 10 + 10 = 200 and 10 - 10 + 20 = 20. After the release, the next move goes to
// the other control.
TEST_F(ScriptedUserFixture, WhileOneControlHoldsTheCaptureTheMouseGoesThereInItsCoordinates) {
    act("1010", "lbuttondown", "5,5");
    act("1011", "mousemove", "10,20");
    act("1011", "lbuttonup", "10,20");
    act("1011", "mousemove", "1,1");
    EXPECT_EQ(canvas.received.size(), 3u);
    EXPECT_EQ(ui::pointFromLParam(canvas.received[1].lParam), (ui::Point{200, 20}));
    ASSERT_EQ(other.received.size(), 1u);
    EXPECT_EQ(other.received[0].id, ui::WmMouseMove);
}

// A 100 ms timer ticks twice in a 250 ms wait. A key gives a down and an up. "a二" gives one WmChar
// per character, not per byte. The wheel delta sits signed in wParam's high word, and lParam holds
// the control's centre (50,50 of its 100x100) in screen coordinates. Malformed values return
// false.
TEST_F(ScriptedUserFixture, KeysCharactersWheelAndTime) {
    canvas.setTimer(7, 100);
    ASSERT_TRUE(act("1010", "key", "F2"));
    ASSERT_TRUE(act("1010", "char", "a二"));
    ASSERT_TRUE(act("1010", "wheel", "-120"));
    ASSERT_TRUE(act("1010", "wait", "250"));
    const std::vector<unsigned> expected{ui::WmKeyDown,    ui::WmKeyUp, ui::WmChar, ui::WmChar,
                                         ui::WmMouseWheel, ui::WmTimer, ui::WmTimer};
    std::vector<unsigned> ids;
    for (const ui::Message& m : canvas.received)
        ids.push_back(m.id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(canvas.received[0].wParam, 0x71u);
    EXPECT_EQ(canvas.received[3].wParam, 0x4E8Cu);
    EXPECT_EQ(static_cast<std::int16_t>(ui::hiWord(canvas.received[4].wParam)), -120);
    EXPECT_EQ(ui::pointFromLParam(canvas.received[4].lParam), canvas.clientToScreen(ui::Point{50, 50}));
    EXPECT_FALSE(act("1010", "wait", "soon"));
    EXPECT_FALSE(act("1010", "lbuttondown", "5"));
    EXPECT_FALSE(act("1010", "shift", "sideways"));
}

// Names match in any case. F1 to F12 map to consecutive codes, and F13 and unknown names give 0. A
// single letter gives its upper-case code and a single digit its own. A longer number such as "46"
// is read as the decimal key code.
TEST(KeyboardTest, KeyNames) {
    struct Case {
        const char* name;
        unsigned key;
    };
    const Case cases[] = {
        {"Return", ui::VkReturn},
        {"escape", ui::VkEscape},
        {"BACK", ui::VkBack},
        {"Prior", ui::VkPrior},
        {"F1", 0x70},
        {"F12", 0x7B},
        {"F13", 0},
        {"a", 'A'},
        {"7", '7'},
        {"46", ui::VkDelete},
        {"", 0},
        {"Nope", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::virtualKeyFromName(c.name), c.key) << c.name;
}

} // namespace
