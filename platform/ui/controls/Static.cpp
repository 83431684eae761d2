#include "ui/controls/Static.h"

namespace ui {

bool Static::userAction(const std::string& action, const std::string&) {
    // A static control takes clicks only with the notify style; without it a click is no action.
    if (action != "click" || !(style() & SsNotify))
        return false;
    notifyOwner(StnClicked);
    return true;
}

} // namespace ui
