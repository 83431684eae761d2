#include "ui/MessageBox.h"

#include "shared/HostServices.h"
#include "shared/InputQueue.h"

#include <algorithm>
#include <array>
#include <span>

namespace ui {

namespace {

struct ButtonName {
    const char* name;
    const char* id;
    Answer answer;
};

constexpr std::array kButtonNames{
    ButtonName{"ok", "1", Answer::Ok},
    ButtonName{"cancel", "2", Answer::Cancel},
    ButtonName{"yes", "6", Answer::Yes},
    ButtonName{"no", "7", Answer::No},
};

std::span<const Answer> buttonsOf(Buttons buttons) {
    static constexpr std::array ok{Answer::Ok};
    static constexpr std::array okCancel{Answer::Ok, Answer::Cancel};
    static constexpr std::array yesNo{Answer::Yes, Answer::No};
    static constexpr std::array yesNoCancel{Answer::Yes, Answer::No, Answer::Cancel};
    switch (buttons) {
    case Buttons::OkCancel:
        return okCancel;
    case Buttons::YesNo:
        return yesNo;
    case Buttons::YesNoCancel:
        return yesNoCancel;
    case Buttons::Ok:
        break;
    }
    return ok;
}

// What escape, or a user who never answers, gives: Cancel where the box has it, else the button
// that declines.
Answer declineAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The button a dialog action clicks, when it is a click on a button of this box.
bool clickedButton(const shared::InputItem& item, Buttons buttons, Answer& answer) {
    if (item.kind != shared::InputKind::DialogAction || item.args.size() < 2 ||
        !equalsIgnoringCase(item.args[1], "click"))
        return false;
    for (const ButtonName& button : kButtonNames) {
        if (!equalsIgnoringCase(item.args[0], button.name) && item.args[0] != button.id)
            continue;
        const std::span<const Answer> present = buttonsOf(buttons);
        if (std::ranges::find(present, button.answer) == present.end())
            return false;
        answer = button.answer;
        return true;
    }
    return false;
}

Answer takeAnswer(Buttons buttons) {
    shared::InputQueue& queue = shared::InputQueue::instance();
    const shared::InputItem* item = queue.peek();
    if (!item)
        return declineAnswer(buttons);
    if (item->kind == shared::InputKind::Cancel) {
        queue.pop();
        return declineAnswer(buttons);
    }
    Answer answer = Answer::Cancel;
    if (!clickedButton(*item, buttons, answer))
        return declineAnswer(buttons);
    queue.pop();
    return answer;
}

std::vector<ShownMessageBox>& shownBoxes() {
    static std::vector<ShownMessageBox>* boxes = new std::vector<ShownMessageBox>;
    return *boxes;
}

} // namespace

Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
    const Answer answer = takeAnswer(buttons);
    shownBoxes().push_back({text, caption, buttons, icon, answer});
    return answer;
}

const std::vector<ShownMessageBox>& shownMessageBoxes() {
    return shownBoxes();
}

void clearShownMessageBoxes() {
    shownBoxes().clear();
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "message boxes shown",
    .order = 100,
    .reset = clearShownMessageBoxes,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
