#pragma once
// The mouse cursor: a system cursor by its id, or a cursor resource of a module, found in the
// module whose resources are current when it is loaded. The current cursor is what the user would
// see; it starts as the arrow. The cursor's position on the screen is kept here too: whatever
// moves the mouse (the scripted user) sets it, and handlers ask it as they would ask the host.

#include "ui/Message.h"

#include <string>

namespace ui {

// The host's system cursor ids.
enum SystemCursor : int {
    IdcArrow = 32512,
    IdcIBeam = 32513,
    IdcWait = 32514,
    IdcCross = 32515,
    IdcSizeAll = 32646,
    IdcNo = 32648,
    IdcHand = 32649,
};

struct Cursor {
    std::string module; // the module whose resource it is; empty for a system cursor
    int id = 0;         // 0: no cursor
    bool operator==(const Cursor&) const = default;
    explicit operator bool() const { return id != 0; }
};

// The cursor resource of the current resource module; no cursor when the module has none.
Cursor loadCursor(int resourceId);
// A system cursor; no cursor for an id the host does not have.
Cursor loadSystemCursor(int id);
// Makes the cursor current (no cursor hides it) and returns the one it replaces.
Cursor setCursor(const Cursor& cursor);
const Cursor& currentCursor();

class Window;

// The mouse position in screen coordinates (0, 0 until something moves the mouse).
Point cursorPos();
// Moves the mouse; when it leaves the client area of the window tracking it, that window is posted
// WM_MOUSELEAVE and the tracking ends.
void setCursorPos(Point screenPoint);

// Asks for one WM_MOUSELEAVE when the mouse next leaves the window's client area
// (`TrackMouseEvent` with `TME_LEAVE`), posted at once when the mouse is outside it already; one
// window tracks at a time, the latest to ask.
void trackMouseLeave(Window& window);
// The window tracking the mouse, or null.
Window* mouseLeaveTracker();

} // namespace ui
