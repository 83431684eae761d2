#pragma once
// Buttons: push buttons, check boxes (two or three states) and radio buttons, plain or automatic.
// A click tells the owner by BN_CLICKED; an automatic check box toggles itself first and an
// automatic radio button checks itself and unchecks the automatic radio buttons of its group (the
// siblings from the nearest one with the group style up to the next one with it, in creation
// order).

#include "ui/controls/Control.h"

#include <vector>

namespace ui {

// The host's button styles: the type in the low four bits.
enum ButtonStyle : unsigned {
    BsPushButton = 0x0000,
    BsDefPushButton = 0x0001,
    BsCheckBox = 0x0002,
    BsAutoCheckBox = 0x0003,
    BsRadioButton = 0x0004,
    Bs3State = 0x0005,
    BsAuto3State = 0x0006,
    BsGroupBox = 0x0007,
    BsAutoRadioButton = 0x0009,
    BsTypeMask = 0x000F,
};

// The host's button notification code and check states.
enum ButtonNotification : unsigned {
    BnClicked = 0,
};
enum CheckState : int {
    BstUnchecked = 0,
    BstChecked = 1,
    BstIndeterminate = 2,
};

class Button : public Control {
public:
    using Control::Control;

    unsigned buttonType() const { return style() & BsTypeMask; }
    bool isPushButton() const { return buttonType() == BsPushButton || buttonType() == BsDefPushButton; }
    bool isCheckBox() const;
    bool isRadioButton() const { return buttonType() == BsRadioButton || buttonType() == BsAutoRadioButton; }

    int getCheck() const { return m_check; }
    // Sets the state; check boxes and radio buttons only (a two-state box takes 0 or 1).
    void setCheck(int check);

    // What a click of the user does: the automatic styles change their state, then BN_CLICKED.
    void click();

    // click; check 0/1 (or 2 for a three-state box): clicks until the box shows that state, as a
    // user would (a radio button cannot be unchecked by the user, so check 0 leaves it).
    bool userAction(const std::string& action, const std::string& value) override;

private:
    int m_check = BstUnchecked;
};

// The siblings in the group of the window, in creation order (the window itself included).
std::vector<Window*> groupOf(const Window& window);

} // namespace ui
