#include "ui/MessageBox.h"

#include "os/AsciiCase.h"
#include "os/QuotedText.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"
#include "shared/InputQueue.h"
#include "ui/dialog/ControlListing.h"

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

bool isDialogAction(const shared::InputItem& item, const char* action) {
    return item.kind == shared::InputKind::DialogAction && item.args.size() >= 2 &&
           os::equalsIgnoringCase(item.args[1], action);
}

// The button of the box that a dialog action names, or null when the box has no such button.
const ButtonName* namedButton(const shared::InputItem& item, Buttons buttons) {
    for (const ButtonName& button : kButtonNames) {
        if (!os::equalsIgnoringCase(item.args[0], button.name) && item.args[0] != button.id)
            continue;
        const std::span<const Answer> present = buttonsOf(buttons);
        return std::ranges::find(present, button.answer) == present.end() ? nullptr : &button;
    }
    return nullptr;
}

// The button that gives the answer (every answer has one).
const ButtonName& buttonOf(Answer answer) {
    return *std::ranges::find(kButtonNames, answer, &ButtonName::answer);
}

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

// What the user sees of the box (`@dlg * show`), or of one of its buttons (`@dlg yes show`): its
// caption, its text and a line per button with the id and the name a script clicks it by.
void listBox(const ShownMessageBox& box, const ButtonName* only) {
    std::string lines = only ? "" : "text " + os::quotedText(box.text) + "\n";
    for (const Answer answer : buttonsOf(box.buttons))
        if (const ButtonName& button = buttonOf(answer); !only || only == &button)
            lines += std::string(button.id) + " button " + os::quotedText(button.name) + "\n";
    printListing("message box " + os::quotedText(box.caption), "message box", lines);
}

// Takes the box's answer from the stream; the user may look at the box first, as often as the
// script asks.
Answer takeAnswer(const ShownMessageBox& box) {
    shared::InputQueue& queue = shared::InputQueue::instance();
    for (;;) {
        const shared::InputItem* item = queue.peek();
        if (!item)
            return declineAnswer(box.buttons);
        if (item->kind == shared::InputKind::Cancel) {
            queue.pop();
            return declineAnswer(box.buttons);
        }
        if (isDialogAction(*item, "show")) {
            const bool whole = item->args[0] == "*";
            if (const ButtonName* button = whole ? nullptr : namedButton(*item, box.buttons);
                whole || button) {
                listBox(box, button);
                queue.pop();
                continue;
            }
        }
        const ButtonName* clicked =
            isDialogAction(*item, "click") ? namedButton(*item, box.buttons) : nullptr;
        if (!clicked)
            return declineAnswer(box.buttons);
        queue.pop();
        return clicked->answer;
    }
}

std::vector<ShownMessageBox>& shownBoxes() {
    static std::vector<ShownMessageBox>* boxes = new std::vector<ShownMessageBox>;
    return *boxes;
}

} // namespace

Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
    // The transcript is the user's screen: the box shows, then the answer it got.
    ShownMessageBox box{text, caption, buttons, icon, Answer::Cancel};
    print("\n[message box " + os::quotedText(caption) + ": " + os::quotedText(text) + "]");
    box.answer = takeAnswer(box);
    print(std::string("\n[message box answered ") + buttonOf(box.answer).name + "]");
    shownBoxes().push_back(std::move(box));
    return shownBoxes().back().answer;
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
