/*
 * Both notifyOwner forms send synchronously to the owner and return its answer; when the owner is
 * no longer a window, nothing is sent and 0 comes back.
 */
#include "ui/controls/Control.h"

namespace ui {

LResult Control::notifyOwner(unsigned code) {
    Window* target = owner();
    if (!isWindow(target))
        return 0;
    return target->sendMessage(WmCommand, makeWParam(static_cast<unsigned>(id()), code), toLParam(this));
}

LResult Control::notifyOwner(NotifyHeader& header, int code) {
    Window* target = owner();
    if (!isWindow(target))
        return 0;
    // The header is filled just before sending, so the owner sees this control's id and the given
    // code whatever the caller left in it.
    header.from = this;
    header.idFrom = id();
    header.code = code;
    return target->sendMessage(WmNotify, static_cast<WParam>(id()), toLParam(&header));
}

} // namespace ui
