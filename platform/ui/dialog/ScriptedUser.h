#pragma once
// The scripted user's generic input: what a user does with the mouse and the keyboard on a control
// that has no action of its own for it, turned into the messages the host would dispatch (through
// dispatchMessage, so pre-translation sees them first). Also the record of dialog actions that no
// dialog could perform, and one plain way to make a dialog action without a script.

#include "shared/InputQueue.h"
#include "ui/Message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Window;

// Performs a generic action on the control; false when the action or its value is not one:
//   key NAME            WM_KEYDOWN then WM_KEYUP with the virtual key (see virtualKeyFromName)
//   char TEXT           WM_CHAR for each character
//   lbuttondown X,Y     and lbuttonup, rbuttondown, rbuttonup, mbuttondown, mbuttonup, mousemove,
//                       dblclk: the mouse message at that point of the control's client area, sent
//                       to the window holding the capture (in its client coordinates) when one does;
//                       wParam carries the buttons and the Shift and Control keys held; the mouse
//                       cursor moves to the point
//   wheel DELTA         WM_MOUSEWHEEL with the delta, at the middle of the control (screen point)
//   wait MS             lets that much time of the user-interface clock pass
//   shift down|up       holds or releases Shift; ctrl down|up the same for Control
bool performGenericAction(Window& control, const std::string& action, const std::string& value);
// The actions that need no control: wait, shift, ctrl.
bool isControlFreeAction(const std::string& action);

// Whether the window takes the user's input: it is visible and enabled.
bool takesUserInput(const Window* window);
// The first visible window of that id inside the window (not the window itself), searched depth
// first in the order the windows were made; null when there is none.
Window* findVisibleControl(Window& inside, int id);

// What a dialog action asks: the control (an id, or `ok` or `cancel`), the action and its value.
struct UserAction {
    std::string control;
    std::string action;
    std::string value;
};
// The action in the item's arguments from `first` on (a dialog action's from 0, a bar directive's
// from 1); the fields the item lacks are empty.
UserAction userActionOf(const shared::InputItem& item, std::size_t first = 0);

// The user acts on the control as on a dialog's: a hidden or disabled control takes nothing; the
// control takes the focus first, as from the user's click or keys (not for a mouse move, a button
// release or the wheel, nor when the focus is already on it or inside it, as in a grid's cell
// editor); then the control performs its own action, else the generic input; the queue is pumped.
// Returns why the control refused the action, or nothing when it was performed.
std::optional<std::string> actOnControl(Window& control, const std::string& action, const std::string& value);

// A whole decimal number (an optional minus sign and digits) that makes up the whole text.
std::optional<int> wholeNumber(std::string_view text);
// Two whole numbers separated by a comma ("X,Y", or a cell's "ROW,COLUMN").
std::optional<Point> pointOf(const std::string& value);

// A dialog action as an input item (control id or ok or cancel, action, value), for tests and code
// that run a dialog without a script.
shared::InputItem dialogAction(std::string control, std::string action, std::string value = {});

// A dialog action that the dialog that took it could not perform, with the message that says why.
struct RejectedAction {
    std::vector<std::string> args;
    int line = 0;
    std::string reason;
};
// The dialog action of the item could not be performed: it is recorded, and the input is refused
// at its line (shared::InputQueue::refuse), so whatever waits for input is cancelled and the script
// line fails. The message names what refused it (`where`: a dialog by its caption, a palette set, a
// dialog bar), the action with its value, the control, and why:
//   dialog "CAPTION" cannot take select "VALUE" on control 1003: the control does not take it
void rejectUserAction(const shared::InputItem& item, const std::string& where, const UserAction& action,
                      const std::string& why);
const std::vector<RejectedAction>& rejectedUserActions();
void clearRejectedUserActions();

} // namespace ui
