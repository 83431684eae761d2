#include "ui/dialog/ScriptedUser.h"

#include "os/AsciiCase.h"
#include "os/QuotedText.h"
#include "shared/HostServices.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/controls/Cursor.h"
#include "ui/dialog/ControlListing.h"
#include "ui/dialog/Keyboard.h"

#include <array>
#include <charconv>
#include <utility>

namespace ui {

namespace {

struct MouseAction {
    const char* name;
    unsigned message;
    unsigned button; // the virtual key of the button pressed or released, 0 for none
    bool pressed;
};

constexpr std::array kMouseActions{
    MouseAction{"lbuttondown", WmLButtonDown, VkLButton, true},
    MouseAction{"lbuttonup", WmLButtonUp, VkLButton, false},
    MouseAction{"dblclk", WmLButtonDblClk, VkLButton, true},
    MouseAction{"rbuttondown", WmRButtonDown, VkRButton, true},
    MouseAction{"rbuttonup", WmRButtonUp, VkRButton, false},
    MouseAction{"mbuttondown", WmMButtonDown, VkMButton, true},
    MouseAction{"mbuttonup", WmMButtonUp, VkMButton, false},
    MouseAction{"mousemove", WmMouseMove, 0, false},
};

void dispatch(Window& window, unsigned id, WParam wParam, LParam lParam) {
    Message message{&window, id, wParam, lParam};
    dispatchMessage(message);
}

// The release of the button a press pressed.
const MouseAction* releaseOf(const MouseAction& press) {
    for (const MouseAction& action : kMouseActions)
        if (action.button == press.button && !action.pressed)
            return &action;
    return nullptr;
}

// Where a mouse action at a point of the control lands: the control, or the window holding the
// capture, in that window's client coordinates.
std::pair<Window*, Point> mouseTarget(Window& control, Point at) {
    Window* capture = captureWindow();
    if (!capture || capture == &control)
        return {&control, at};
    return {capture, capture->screenToClient(control.clientToScreen(at))};
}

// A press whose release is the stream's very next action on the same control is a quick click:
// the release is already queued when the press is handled, so a handler that waits a moment and
// looks for it finds it. It is taken from the stream and delivered after the press.
bool queueQuickRelease(Window& control, const MouseAction& press) {
    const MouseAction* release = releaseOf(press);
    const shared::InputItem* next = shared::InputQueue::instance().peek();
    if (!release || !next || next->kind != shared::InputKind::DialogAction || next->args.size() < 3 ||
        next->args[0] != std::to_string(control.id()) || next->args[1] != release->name)
        return false;
    const std::optional<Point> point = pointOf(next->args[2]);
    if (!point)
        return false;
    shared::InputQueue::instance().pop();
    const auto [target, at] = mouseTarget(control, *point);
    postMessage({target, release->message, mouseKeyFlags() & ~MkLButton & ~MkRButton & ~MkMButton,
                 lParamFromPoint(at)});
    return true;
}

bool mouseAction(Window& control, const MouseAction& action, const std::string& value) {
    const std::optional<Point> point = pointOf(value);
    if (!point)
        return false;
    setCursorPos(control.clientToScreen(*point));
    const auto [target, at] = mouseTarget(control, *point);
    if (action.button)
        setKeyDown(action.button, action.pressed);
    const bool released = action.pressed && queueQuickRelease(control, action);
    dispatch(*target, action.message, mouseKeyFlags(), lParamFromPoint(at));
    if (released)
        setKeyDown(action.button, false);
    return true;
}

bool holdKey(unsigned key, const std::string& value) {
    if (value != "down" && value != "up")
        return false;
    setKeyDown(key, value == "down");
    return true;
}

std::vector<RejectedAction>& rejected() {
    static auto* actions = new std::vector<RejectedAction>;
    return *actions;
}

} // namespace

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Point> pointOf(const std::string& value) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto x = wholeNumber(std::string_view(value).substr(0, comma));
    const auto y = wholeNumber(std::string_view(value).substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

bool isControlFreeAction(const std::string& action) {
    return action == "wait" || action == "shift" || action == "ctrl";
}

bool performGenericAction(Window& control, const std::string& action, const std::string& value) {
    if (action == "wait") {
        const std::optional<int> milliseconds = wholeNumber(value);
        if (!milliseconds || *milliseconds < 0)
            return false;
        advanceTime(static_cast<unsigned>(*milliseconds));
        return true;
    }
    if (action == "shift")
        return holdKey(VkShift, value);
    if (action == "ctrl")
        return holdKey(VkControl, value);
    if (action == "key") {
        const unsigned key = virtualKeyFromName(value);
        if (key == 0)
            return false;
        pressKey(control, key);
        return true;
    }
    if (action == "char") {
        typeText(control, value);
        return !value.empty();
    }
    if (action == "wheel") {
        const std::optional<int> delta = wholeNumber(value);
        if (!delta)
            return false;
        const Rect client = control.clientRect();
        const Point middle = control.clientToScreen(Point{client.width() / 2, client.height() / 2});
        dispatch(control, WmMouseWheel, makeWParam(mouseKeyFlags(), static_cast<unsigned>(*delta)),
                 lParamFromPoint(middle));
        return true;
    }
    for (const MouseAction& mouse : kMouseActions)
        if (action == mouse.name)
            return mouseAction(control, mouse, value);
    return false;
}

namespace {

// A user who clicks on a control or types into it gives it the focus first; moving the mouse over
// it, releasing a button or turning the wheel does not.
bool takesFocus(const std::string& action) {
    return action != "mousemove" && action != "lbuttonup" && action != "rbuttonup" && action != "mbuttonup" &&
           action != "wheel";
}

// Why the control refused the action; a choice of an entry names the entries it offers.
std::string refusalOf(const Window& control, const std::string& action) {
    std::string why = "the control does not take it";
    if (!os::equalsIgnoringCase(action, "select"))
        return why;
    const std::optional<std::vector<std::string>> choices = offeredChoices(control);
    if (!choices)
        return why;
    if (choices->empty())
        return why + ": it offers no entries";
    why += ": it offers ";
    for (std::size_t i = 0; i < choices->size(); ++i)
        why += (i == 0 ? "" : ", ") + os::quotedText((*choices)[i]);
    return why;
}

// The focus is on the control or on a window inside it (a grid's cell editor): the user's keys
// already go there, and moving the focus would end what that window is doing.
bool holdsFocus(const Window* control) {
    for (const Window* window = focusWindow(); window; window = window->parent())
        if (window == control)
            return true;
    return false;
}

} // namespace

bool takesUserInput(const Window* window) {
    return window->isVisible() && window->isEnabled();
}

Window* findVisibleControl(Window& inside, int id) {
    return findControl(inside, id, true);
}

UserAction userActionOf(const shared::InputItem& item, std::size_t first) {
    const auto field = [&item](std::size_t index) {
        return index < item.args.size() ? item.args[index] : std::string{};
    };
    return {field(first), field(first + 1), field(first + 2)};
}

std::optional<std::string> actOnControl(Window& control, const std::string& action,
                                        const std::string& value) {
    if (!control.isVisible())
        return "the control is hidden";
    if (!control.isEnabled())
        return "the control is disabled";
    if (takesFocus(action) && !holdsFocus(&control))
        control.setFocus();
    if (!control.userAction(action, value) && !performGenericAction(control, action, value))
        return refusalOf(control, action);
    pumpMessages();
    return std::nullopt;
}

shared::InputItem dialogAction(std::string control, std::string action, std::string value) {
    return {shared::InputKind::DialogAction,
            {},
            {std::move(control), std::move(action), std::move(value)},
            {},
            0};
}

void rejectUserAction(const shared::InputItem& item, const std::string& where, const UserAction& action,
                      const std::string& why) {
    std::string message = where;
    if (!action.action.empty()) {
        message += " cannot take " + action.action;
        if (!action.value.empty())
            message += " \"" + action.value + "\"";
        if (!isControlFreeAction(action.action))
            message += " on control " + action.control;
    }
    message += ": " + why;
    shared::InputQueue::instance().refuse(item.line, message);
    rejected().push_back({item.args, item.line, std::move(message)});
}

const std::vector<RejectedAction>& rejectedUserActions() {
    return rejected();
}

void clearRejectedUserActions() {
    rejected().clear();
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "rejected user actions",
    .order = 104,
    .reset = clearRejectedUserActions,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
