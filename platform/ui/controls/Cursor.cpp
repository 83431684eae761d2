/*
 * Keeps the current cursor, the mouse position and the one window tracking mouse leave in
 * function-local statics, so each exists on first use. A host-service registration resets all
 * three. Tracking ends either in setCursorPos, when the mouse leaves the tracker's client area, or
 * at once in trackMouseLeave when the mouse is already outside.
 */
#include "ui/controls/Cursor.h"

#include "os/Resources.h"
#include "shared/HostServices.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ui {

namespace {

Cursor& current() {
    static Cursor cursor{{}, IdcArrow};
    return cursor;
}

Point& position() {
    static Point point;
    return point;
}

Window*& tracker() {
    static Window* window = nullptr;
    return window;
}

// The client rectangle is taken to screen coordinates; its right and bottom edges lie outside, so
// a point at client.right counts as having left.
bool inClientArea(const Window& window, Point screenPoint) {
    const Rect client = window.clientToScreen(window.clientRect());
    return screenPoint.x >= client.left && screenPoint.x < client.right && screenPoint.y >= client.top &&
           screenPoint.y < client.bottom;
}

} // namespace

Cursor loadCursor(int resourceId) {
    os::ResourceModule& module = os::currentResourceModule();
    // The resource must exist when loading; the cursor then records the module's name with the id.
    if (module.find(os::kCursorResource, resourceId) == nullptr)
        return {};
    return {module.name(), resourceId};
}

Cursor loadSystemCursor(int id) {
    static constexpr std::array kKnown{IdcArrow, IdcIBeam, IdcWait, IdcCross, IdcSizeAll, IdcNo, IdcHand};
    // Any id missing from this list gives the empty cursor, id 0.
    if (std::ranges::find(kKnown, id) == kKnown.end())
        return {};
    return {{}, id};
}

Cursor setCursor(const Cursor& cursor) {
    return std::exchange(current(), cursor);
}

const Cursor& currentCursor() {
    return current();
}

Point cursorPos() {
    return position();
}

void setCursorPos(Point screenPoint) {
    position() = screenPoint;
    Window* window = tracker();
    // A destroyed tracker is dropped without a message; a live one has tracking cleared first,
    // then WM_MOUSELEAVE posted, so it arrives later through the queue.
    if (window && (!isWindow(window) || !inClientArea(*window, screenPoint))) {
        tracker() = nullptr;
        if (isWindow(window))
            postMessage({window, WmMouseLeave, 0, 0});
    }
}

void trackMouseLeave(Window& window) {
    if (!inClientArea(window, position())) {
        postMessage({&window, WmMouseLeave, 0, 0});
        return;
    }
    // The newest request replaces any earlier tracker, which gets no WM_MOUSELEAVE.
    tracker() = &window;
}

Window* mouseLeaveTracker() {
    // The stored pointer can outlive its window, so it is checked before being handed out.
    return isWindow(tracker()) ? tracker() : nullptr;
}

namespace {

// Registration runs during static initialisation; the flag exists only to make that happen.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "mouse cursor",
    .order = 107,
    .reset =
        [] {
            // Reset restores the start state: the arrow, position (0, 0) and no tracker.
            current() = Cursor{{}, IdcArrow};
            position() = {};
            tracker() = nullptr;
        },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
