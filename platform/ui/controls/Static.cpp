#include "ui/controls/Static.h"

namespace ui {

bool Static::userAction(const std::string& action, const std::string&) {
    if (action != "click")
        return false;
    if (style() & SsNotify)
        notifyOwner(StnClicked);
    return true;
}

} // namespace ui
