/*
 * Keeps a list of Dialog pointers that Dialog adds and removes, and answers from it which modeless
 * dialog takes a scripted dialog action and whether the dialog holding the focus keeps it. The
 * list owns nothing, so every lookup depends on removal happening before a dialog's object goes.
 * Both queries search shownModelessDialogs, which keeps only dialogs with a visible, non-child
 * window, newest first.
 */
#include "ui/dialog/ModelessDialogs.h"

#include "os/AsciiCase.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// In the order they were made.
std::vector<Dialog*>& dialogs() {
    static auto* made = new std::vector<Dialog*>;
    return *made;
}

// Walks up the parents from the focus window, so focus on any control inside the dialog counts.
bool holdsFocus(const Dialog& dialog) {
    for (const Window* window = focusWindow(); window; window = window->parent())
        if (window == &dialog)
            return true;
    return false;
}

} // namespace

void addModelessDialog(Dialog& dialog) {
    // Adding twice keeps one entry, so one removal always takes the dialog out.
    if (std::ranges::find(dialogs(), &dialog) == dialogs().end())
        dialogs().push_back(&dialog);
}

void removeModelessDialog(Dialog& dialog) {
    std::erase(dialogs(), &dialog);
}

std::vector<Dialog*> shownModelessDialogs() {
    std::vector<Dialog*> shown;
    for (auto each = dialogs().rbegin(); each != dialogs().rend(); ++each)
        if (Dialog* dialog = *each;
            dialog->hasWindow() && dialog->isVisible() && !(dialog->style() & WsChild))
            shown.push_back(dialog);
    return shown;
}

Dialog* modelessDialogFor(const shared::InputItem& item) {
    if (item.kind != shared::InputKind::DialogAction || item.args.size() < 2)
        return nullptr;
    const std::vector<Dialog*> shown = shownModelessDialogs();
    if (shown.empty())
        return nullptr;
    // An action that needs no control, and a look at the whole dialog, go to the newest.
    if (isControlFreeAction(item.args[1]) || item.args[0] == "*")
        return shown.front();
    const std::string& name = item.args[0];
    // "ok" and "cancel" map to IdOk and IdCancel, case ignored, "1003" to 1003, and a name like
    // "Save" to no id and so to null.
    const std::optional<int> id = os::equalsIgnoringCase(name, "ok")       ? std::optional<int>(IdOk)
                                  : os::equalsIgnoringCase(name, "cancel") ? std::optional<int>(IdCancel)
                                                                           : wholeNumber(name);
    if (!id)
        return nullptr;
    // Newest first, so when two dialogs have a child of that id, the later one takes the action.
    const auto taker = std::ranges::find_if(shown, [&](const Dialog* dialog) { return dialog->child(*id); });
    return taker == shown.end() ? nullptr : *taker;
}

bool askKeepFocus(Window& elsewhere) {
    const std::vector<Dialog*> shown = shownModelessDialogs();
    const auto holder = std::ranges::find_if(shown, [](const Dialog* dialog) { return holdsFocus(*dialog); });
    // With no focused dialog the focus is left alone and the result is true; only an answer of 0
    // moves the focus and returns false.
    if (holder == shown.end() || (*holder)->sendMessage(WmKeepFocus) != 0)
        return true;
    elsewhere.setFocus();
    return false;
}

} // namespace ui
