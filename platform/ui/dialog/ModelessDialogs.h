#pragma once
// The modeless dialogs the modules show, as the host meets them while it waits for input: a prompt
// (or the idle command line) hands a dialog action of the script to the modeless dialog that has
// the control, and before the user answers at the command line the host asks the modeless dialog
// holding the focus whether it keeps it (the keep-focus query, WmKeepFocus: a nonzero answer keeps
// it, else the focus leaves the dialog).

#include "shared/InputQueue.h"

#include <vector>

namespace ui {

class Dialog;
class Window;

// The keep-focus query the host sends a modeless dialog; the dialog answers nonzero to keep the focus.
inline constexpr unsigned WmKeepFocus = 0x7101;

// The modeless dialogs whose windows show on their own (not as children of another window, such
// as a palette), newest first.
std::vector<Dialog*> shownModelessDialogs();
// The shown modeless dialog that takes the dialog action: the newest that has a child window of the
// action's control id (`ok` 1, `cancel` 2), or for an action that needs no control the newest one;
// null when none does. The caller hands the item to its performUserAction.
Dialog* modelessDialogFor(const shared::InputItem& item);
// Asks the shown modeless dialog holding the focus (itself or one of its controls) whether it keeps
// it; when it answers 0 the focus moves to `elsewhere` (the drawing the user turns to). True when
// no such dialog holds the focus or it kept it.
bool askKeepFocus(Window& elsewhere);

// Kept by Dialog: a dialog made modeless joins the list, and leaves it as its object goes.
void addModelessDialog(Dialog& dialog);
void removeModelessDialog(Dialog& dialog);

} // namespace ui
