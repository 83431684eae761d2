#include "ui/controls/Button.h"

#include "ui/dialog/ScriptedUser.h"

#include <algorithm>
#include <ranges>

namespace ui {

bool Button::isCheckBox() const {
    const unsigned type = buttonType();
    return type == BsCheckBox || type == BsAutoCheckBox || type == Bs3State || type == BsAuto3State;
}

void Button::setCheck(int check) {
    if (!isCheckBox() && !isRadioButton())
        return;
    const bool threeState = buttonType() == Bs3State || buttonType() == BsAuto3State;
    m_check = std::clamp(check, int{BstUnchecked}, threeState ? int{BstIndeterminate} : int{BstChecked});
}

void Button::click() {
    switch (buttonType()) {
    case BsAutoCheckBox:
        setCheck(m_check == BstChecked ? BstUnchecked : BstChecked);
        break;
    case BsAuto3State:
        setCheck((m_check + 1) % 3);
        break;
    case BsAutoRadioButton:
        for (Window* sibling : groupOf(*this)) {
            auto* radio = dynamic_cast<Button*>(sibling);
            if (radio && radio != this && radio->buttonType() == BsAutoRadioButton)
                radio->setCheck(BstUnchecked);
        }
        setCheck(BstChecked);
        break;
    default:
        break;
    }
    notifyOwner(BnClicked);
}

bool Button::userAction(const std::string& action, const std::string& value) {
    if (action == "click") {
        click();
        return true;
    }
    if (action != "check" || (!isCheckBox() && !isRadioButton()))
        return false;
    const bool threeState = buttonType() == Bs3State || buttonType() == BsAuto3State;
    const std::optional<int> wanted = wholeNumber(value);
    if (!wanted || *wanted < BstUnchecked || *wanted > (threeState ? BstIndeterminate : BstChecked))
        return false;
    if (isRadioButton()) {
        // A click checks a radio button; nothing the user does to it unchecks it.
        if (*wanted == BstUnchecked)
            return m_check == BstUnchecked;
        if (m_check != BstChecked)
            click();
        return true;
    }
    // A plain box changes only when its owner sets it, so a few clicks are all a user would try.
    for (int clicks = 0; clicks < 3 && m_check != *wanted; ++clicks)
        click();
    return true;
}

std::vector<Window*> groupOf(const Window& window) {
    const Window* parent = window.parent();
    if (!parent)
        return {const_cast<Window*>(&window)};
    // Children are kept topmost first; the newest child is on top, so creation order is reversed.
    std::vector<Window*> ordered(parent->children().rbegin(), parent->children().rend());
    const auto self = std::ranges::find(ordered, &window);
    auto first = self;
    while (first != ordered.begin() && !((*first)->style() & WsGroup))
        --first;
    auto last = self + 1;
    while (last != ordered.end() && !((*last)->style() & WsGroup))
        ++last;
    return {first, last};
}

} // namespace ui
