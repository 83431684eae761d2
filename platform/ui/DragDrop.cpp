#include "ui/DragDrop.h"

#include "shared/HostServices.h"
#include "shared/InputQueue.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/controls/Cursor.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"

#include <optional>

namespace ui {

namespace {

std::vector<DragRecord>& log() {
    static std::vector<DragRecord> records;
    return records;
}

std::map<const Window*, DropTarget*>& targets() {
    static auto* registered = new std::map<const Window*, DropTarget*>;
    return *registered;
}

// Made as the platform loads: a window's destruction revokes its target without allocating.
[[maybe_unused]] const bool kTargetsMade = (targets(), true);

// The top-level window holding the window.
Window& topLevelOf(Window& window) {
    Window* top = &window;
    while (top->parent())
        top = top->parent();
    return *top;
}

// Where the mouse is during the drag: the window that takes drops there (the one under the mouse
// or the nearest of its parents that registered a target), its target and the point in it.
struct Over {
    Window* window = nullptr;
    DropTarget* target = nullptr;
    Point point;
    DropEffect effect = DropEffectNone;
};

Over overAt(Window& control, Point at) {
    const Point screen = control.clientToScreen(at);
    for (Window* window = &control; window; window = window->parent()) {
        const auto found = targets().find(window);
        // A disabled window takes no drop.
        if (found != targets().end() && window->isEnabled())
            return {window, found->second, window->screenToClient(screen)};
    }
    return {};
}

// A user's action during the drag, when the next item of the stream is one.
struct DragAction {
    enum Kind { Move, Release, Escape, ControlFree } kind;
    Window* control = nullptr;
    Point point;
};

std::optional<DragAction> nextDragAction(Window& scope) {
    const shared::InputItem* next = shared::InputQueue::instance().peek();
    if (!next)
        return std::nullopt;
    if (next->kind == shared::InputKind::Cancel)
        return DragAction{DragAction::Escape, nullptr, {}};
    if (next->kind != shared::InputKind::DialogAction || next->args.size() < 3)
        return std::nullopt;
    const std::string& action = next->args[1];
    const std::string& value = next->args[2];
    if (isControlFreeAction(action))
        return DragAction{DragAction::ControlFree, nullptr, {}};
    const std::optional<int> id = wholeNumber(next->args[0]);
    Window* control = id ? findVisibleControl(scope, *id) : nullptr;
    if (!control)
        return std::nullopt;
    if (action == "key" && virtualKeyFromName(value) == VkEscape)
        return DragAction{DragAction::Escape, control, {}};
    const std::optional<Point> point = pointOf(value);
    if (!point || (action != "mousemove" && action != "lbuttonup"))
        return std::nullopt;
    return DragAction{action == "mousemove" ? DragAction::Move : DragAction::Release, control, *point};
}

// Follows the user's drag through the input stream until the drop, escape or an item that is no
// part of it; the effect of the drop.
DropEffect followDrag(const DataSource& data, unsigned allowedEffects, Window& scope, DragRecord& record) {
    Over over;
    const auto leave = [&over] {
        if (over.target && isWindow(over.window))
            over.target->dragLeave();
        over = {};
    };
    while (const std::optional<DragAction> action = nextDragAction(scope)) {
        const shared::InputItem item = shared::InputQueue::instance().pop();
        if (action->kind == DragAction::Escape)
            break;
        if (action->kind == DragAction::ControlFree) {
            performGenericAction(scope, item.args[1], item.args[2]);
            continue;
        }
        setCursorPos(action->control->clientToScreen(action->point));
        Over now = overAt(*action->control, action->point);
        if (now.window != over.window)
            leave();
        if (now.target)
            now.effect = now.target->dragOver(data, allowedEffects, mouseKeyFlags(), now.point);
        over = now;
        if (action->kind == DragAction::Release) {
            setKeyDown(VkLButton, false);
            record.released = true;
            if (!over.target || over.effect == DropEffectNone)
                break;
            return over.target->drop(data, over.effect, over.point) ? over.effect : DropEffectNone;
        }
    }
    leave();
    return DropEffectNone;
}

} // namespace

DropEffect DataSource::doDragDrop(unsigned allowedEffects) {
    DragRecord record{m_data, allowedEffects};
    // The drag starts where the mouse is held, or else where the keyboard is.
    Window* holder = captureWindow() ? captureWindow() : focusWindow();
    Message release;
    if (peekMessage(release, nullptr, WmLButtonUp, WmLButtonUp, true))
        record.released = true;
    else if (holder)
        record.effect = followDrag(*this, allowedEffects, topLevelOf(*holder), record);
    log().push_back(record);
    // The loop held the mouse while it ran; it lets it go as it ends.
    releaseCapture();
    return record.effect;
}

void registerDropTarget(Window& window, DropTarget& target) {
    targets()[&window] = &target;
}

void revokeDropTarget(Window& window) {
    targets().erase(&window);
}

const std::vector<DragRecord>& dragLog() {
    return log();
}

void clearDragLog() {
    log().clear();
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "drags",
    .order = 103,
    .reset = clearDragLog,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
