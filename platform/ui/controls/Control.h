#pragma once
// The base of the child controls: a window that tells its owner what the user did with it, by
// WM_COMMAND (the control's id and a notification code in wParam, the control in lParam) or by
// WM_NOTIFY (a block that begins with a NotifyHeader).

#include "ui/Window.h"

namespace ui {

class Control : public Window {
public:
    using Window::Window;

protected:
    // Sends the owner WM_COMMAND with this control's id and the code; 0 when there is no owner.
    LResult notifyOwner(unsigned code);
    // Fills the header as coming from this control and sends the owner WM_NOTIFY with the block
    // that begins with it; 0 when there is no owner.
    LResult notifyOwner(NotifyHeader& header, int code);
};

} // namespace ui
