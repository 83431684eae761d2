#pragma once
// A static control: a label that shows a text. With the notify style a click on it tells the owner.

#include "ui/controls/Control.h"

namespace ui {

// The host's static-control styles.
enum StaticStyle : unsigned {
    SsLeft = 0x0000,
    SsCenter = 0x0001,
    SsRight = 0x0002,
    SsNotify = 0x0100,
};

// The host's static-control notification code.
enum StaticNotification : unsigned {
    StnClicked = 0,
};

class Static : public Control {
public:
    using Control::Control;

    // click: STN_CLICKED to the owner when the label has the notify style; a label without it
    // ignores the click.
    bool userAction(const std::string& action, const std::string& value) override;
};

} // namespace ui
