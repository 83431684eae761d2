/*
 * Builds a dialog window with its controls from a description, then either runs it modally over
 * the shared input queue or registers it as modeless. doModal and createModeless both go through
 * build, which creates the window hidden, makes the controls, sends WM_INITDIALOG and then shows
 * it. runModalLoop feeds queued dialog actions to performUserAction until endDialog sets m_ended
 * or the window is gone. OK and Cancel travel as BN_CLICKED commands through sendCommand and
 * windowProc to the overridable onOK and onCancel. m_controls keeps the control objects, so
 * control() can still read them after the window is destroyed.
 */
#include "ui/dialog/Dialog.h"

#include "os/AsciiCase.h"
#include "os/QuotedText.h"
#include "ui/MessageQueue.h"
#include "ui/controls/Button.h"
#include "ui/dialog/ControlKinds.h"
#include "ui/dialog/ControlListing.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ModelessDialogs.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>

namespace ui {

namespace {

// A control the Tab key stops at; its own visibility counts, as the dialog may not be shown yet.
bool isTabStop(const Window* window) {
    // Both bits must be set: a style with the tab-stop bit but not the visible bit fails the
    // masked comparison.
    const unsigned wanted = WsTabStop | WsVisible;
    return (window->style() & wanted) == wanted && window->isEnabled();
}

} // namespace

// A code-built dialog gets an empty description, so build has something to create from and
// m_templateId stays 0, so no lookup happens.
Dialog::Dialog(Window* parent) : Window(Deferred{}), m_parentWindow(parent), m_template(DialogTemplate{}) {}

Dialog::Dialog(int templateId, Window* parent)
    : Window(Deferred{}), m_parentWindow(parent), m_templateId(templateId) {}

Dialog::Dialog(DialogTemplate description, Window* parent)
    : Window(Deferred{}), m_parentWindow(parent), m_template(std::move(description)) {}

Dialog::~Dialog() {
    removeModelessDialog(*this);
    // The controls' windows go with the dialog's, while the objects they belong to still exist.
    destroyWindow();
}

int Dialog::doModal() {
    // A dialog that already has a window, such as a running modeless one, cannot also run modally
    // and gives -1, like a missing description.
    if (hasWindow())
        return -1;
    m_modal = true;
    Window* owner = m_parentWindow;
    // Only an owner that was enabled on entry is disabled, and it is re-enabled only if it is
    // still a window when the dialog ends.
    const bool disableOwner = isWindow(owner) && owner->isEnabled();
    if (disableOwner)
        owner->enableWindow(false);
    if (build(true))
        runModalLoop();
    else
        m_result = -1;
    if (disableOwner && isWindow(owner))
        owner->enableWindow(true);
    // Runs on the failed path too, for a build that got as far as creating the window.
    destroyWindow();
    m_modal = false;
    return m_result;
}

bool Dialog::createModeless() {
    if (hasWindow())
        return false;
    m_modal = false;
    if (!build(false))
        return false;
    addModelessDialog(*this);
    return true;
}

bool Dialog::build(bool show) {
    // A dialog with a resource id looks its description up again on every build, replacing the one
    // held; a failed lookup empties m_template and the build fails.
    if (m_templateId != 0)
        m_template = findDialogResource(m_templateId);
    if (!m_template)
        return false;
    m_ended = false;
    // A dialog whose window goes away without endDialog reports IdCancel.
    m_result = IdCancel;
    const DialogTemplate description = *m_template;
    const bool child = description.style & WsChild;
    // The visible bit is stripped so the controls are made and initialised before anything shows.
    // A child dialog is placed in its parent, while a top-level one has no parent and takes it as
    // owner instead.
    if (!create(child ? m_parentWindow : nullptr, description.rect, 0, description.style & ~WsVisible,
                description.caption))
        return false;
    if (!child)
        setOwner(m_parentWindow);
    // Replaces the objects from any earlier run of this dialog.
    m_controls = makeControls(*this, description);
    // A nonzero answer (onInitDialog returned true) focuses the first enabled, visible tab stop in
    // tab order.
    if (sendMessage(WmInitDialog) != 0) {
        const std::vector<Window*> order = tabOrder();
        const auto first = std::ranges::find_if(order, isTabStop);
        if (first != order.end())
            (*first)->setFocus();
    }
    if (show || (description.style & WsVisible))
        showWindow(true);
    // False when initialisation destroyed the window.
    return hasWindow();
}

void Dialog::runModalLoop() {
    shared::InputQueue& queue = shared::InputQueue::instance();
    // Handles messages posted during initialisation before the first input item is read.
    pumpMessages();
    while (!m_ended && hasWindow()) {
        const shared::InputItem* next = queue.peek();
        if (next && next->kind == shared::InputKind::DialogAction) {
            performUserAction(queue.pop());
        } else if (next && next->kind == shared::InputKind::Cancel) {
            queue.pop();
            sendCommand(IdCancel);
        } else {
            sendCommand(IdCancel);
            // No further dialog action can come, so nothing else could close a dialog that refuses.
            if (!m_ended)
                endDialog(IdCancel);
        }
        // Lets what the action or command posted run before m_ended is checked again.
        pumpMessages();
    }
}

void Dialog::endDialog(int result) {
    m_result = result;
    m_ended = true;
    // A modal dialog only sets the flags; runModalLoop then stops and doModal destroys the window.
    // A modeless one keeps its window and is only hidden.
    if (!m_modal)
        showWindow(false);
}

bool Dialog::performUserAction(const shared::InputItem& item) {
    const UserAction act = userActionOf(item);
    const auto reject = [&](const std::string& why) {
        rejectUserAction(item, describe(), act, why);
        return false;
    };
    if (act.action.empty())
        return reject("a dialog action needs a control and an action");
    // Actions that need no control go to the dialog as a whole, with no id required.
    if (isControlFreeAction(act.action))
        return performGenericAction(*this, act.action, act.value) || reject("the value is not one it takes");
    // The control is a number or, in any letter case, ok or cancel: "OK" gives IdOk (1) although
    // wholeNumber yields nothing for it.
    std::optional<int> id = wholeNumber(act.control);
    if (os::equalsIgnoringCase(act.control, "ok"))
        id = IdOk;
    else if (os::equalsIgnoringCase(act.control, "cancel"))
        id = IdCancel;
    if (os::equalsIgnoringCase(act.action, "show")) {
        // The user looks at the dialog, or at one of its controls; nothing changes.
        const Window* shown = act.control == "*" ? this : id ? findControl(*this, *id) : nullptr;
        if (!shown)
            return reject("no such control");
        printListing("dialog " + os::quotedText(text()), "dialog",
                     shown == this ? childrenListing(*this) : controlListing(*shown));
        return true;
    }
    Window* target = id ? child(*id) : nullptr;
    if (!target) {
        // Lets a script click ok or cancel on a dialog that has no such button; sendCommand then
        // passes a null control.
        if (id && (*id == IdOk || *id == IdCancel) && act.action == "click") {
            sendCommand(*id);
            return true;
        }
        return reject("no such control");
    }
    // actOnControl gives the reason for a refusal, and nothing when the action succeeded.
    if (std::optional<std::string> refused = actOnControl(*target, act.action, act.value))
        return reject(*refused);
    return true;
}

std::string Dialog::describe() const {
    return text().empty() ? "a dialog without a caption" : "dialog \"" + text() + "\"";
}

Window* Dialog::control(int id) const {
    // Falls back to the dialog's own objects once the window is gone. A control handed over by
    // subclassDlgItem has left m_controls, so it is not found after that.
    if (Window* live = child(id))
        return live;
    const auto found =
        std::ranges::find_if(m_controls, [id](const auto& object) { return object->id() == id; });
    return found == m_controls.end() ? nullptr : found->get();
}

bool Dialog::subclassDlgItem(int id, Window& object) {
    Window* placeholder = child(id);
    if (!placeholder || object.hasWindow())
        return false;
    const std::vector<Window*> order = tabOrder();
    // The controls after the placeholder in tab order, captured before the new window changes the
    // child list.
    const std::vector<Window*> later(std::ranges::find(order, placeholder) + 1, order.end());
    // Checked before the placeholder is destroyed, since afterwards the focus is no longer on it.
    const bool focused = focusWindow() == placeholder;
    // The placeholder's screen rectangle is converted to the dialog's client coordinates, and its
    // id, style and text are taken as they are.
    if (!object.create(this, screenToClient(placeholder->windowRect()), id, placeholder->style(),
                       placeholder->text()))
        return false;
    // The newest child is on top; raising the later ones again puts the object where the
    // placeholder was in the tab order.
    for (Window* sibling : later)
        sibling->setWindowPos(0, 0, 0, 0, NoMove | NoSize);
    placeholder->destroyWindow();
    // The dialog drops its own object for the control; the caller's object now holds the window.
    std::erase_if(m_controls, [placeholder](const auto& owned) { return owned.get() == placeholder; });
    if (focused)
        object.setFocus();
    object.preSubclassWindow();
    return true;
}

void Dialog::setDlgItemText(int id, const std::string& text) {
    Window* target = child(id);
    if (!target)
        return;
    // Controls that keep their text their own way handle WM_SETTEXT and answer nonzero.
    if (target->sendMessage(WmSetText, 0, toLParam(text.c_str())) == 0)
        target->setText(text);
}

std::string Dialog::dlgItemText(int id) const {
    // Uses control(), so it still reads the last text after the dialog closes, whereas
    // setDlgItemText reaches only a live child.
    const Window* target = control(id);
    return target ? target->text() : std::string{};
}

void Dialog::checkDlgButton(int id, int check) {
    if (auto* button = dynamic_cast<Button*>(child(id)))
        button->setCheck(check);
}

int Dialog::isDlgButtonChecked(int id) const {
    const auto* button = dynamic_cast<const Button*>(control(id));
    // A missing id, or one that is not a button, reads as unchecked.
    return button ? button->getCheck() : BstUnchecked;
}

void Dialog::checkRadioButton(int first, int last, int checked) {
    // The range is inclusive: checkRadioButton(10, 12, 11) unchecks 10 and 12 and checks 11. If
    // first is greater than last, nothing changes.
    for (int id = first; id <= last; ++id)
        checkDlgButton(id, id == checked ? BstChecked : BstUnchecked);
}

void Dialog::beginEditorInput() {
    m_editorInput = true;
    showWindow(false);
}

void Dialog::endEditorInput() {
    m_editorInput = false;
    showWindow(true);
}

bool Dialog::preTranslateMessage(Message& message) {
    if (message.id != WmKeyDown || !isWindow(message.window))
        return false;
    const auto key = static_cast<unsigned>(message.wParam);
    if (key != VkReturn && key != VkEscape && key != VkTab)
        return false;
    // The dialog itself wants none of these keys; a control is asked with the key message
    // attached.
    const LResult wants = message.window == this
                              ? 0
                              : message.window->sendMessage(WmGetDlgCode, message.wParam, toLParam(&message));
    // Want-all-keys leaves Enter, Escape and Tab all to the control, while want-tab leaves only
    // Tab.
    if ((wants & DlgcWantAllKeys) || (key == VkTab && (wants & DlgcWantTab)))
        return false;
    if (key == VkTab) {
        moveFocus(isKeyDown(VkShift));
    } else if (key == VkEscape) {
        sendCommand(IdCancel);
    } else if (Button* button = defaultButton()) {
        // A default button that takes no input does nothing, yet the Enter key is still consumed.
        if (takesUserInput(button))
            button->click();
    } else {
        sendCommand(IdOk);
    }
    // True tells the caller that the key was handled and must not be dispatched.
    return true;
}

LResult Dialog::windowProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmInitDialog:
        // build reads this 1 or 0 to decide whether to set the first focus.
        return onInitDialog() ? 1 : 0;
    case WmCommand:
        if (hiWord(wParam) == BnClicked && loWord(wParam) == IdOk) {
            onOK();
            return 0;
        }
        if (hiWord(wParam) == BnClicked && loWord(wParam) == IdCancel) {
            onCancel();
            return 0;
        }
        break;
    // Closing the window takes the same path as Cancel, so an onCancel override can refuse it.
    case WmClose:
        onCancel();
        return 0;
    default:
        break;
    }
    return defaultWindowProc(message, wParam, lParam);
}

void Dialog::sendCommand(int id) {
    sendMessage(WmCommand, makeWParam(static_cast<unsigned>(id), BnClicked), toLParam(child(id)));
}

Button* Dialog::defaultButton() const {
    auto* focused = dynamic_cast<Button*>(focusWindow());
    // Only a push button that is a direct child counts; a focused one inside a nested window is
    // skipped.
    if (focused && focused->parent() == this && focused->isPushButton())
        return focused;
    for (Window* window : children())
        if (auto* button = dynamic_cast<Button*>(window); button && button->buttonType() == BsDefPushButton)
            return button;
    return dynamic_cast<Button*>(child(IdOk));
}

std::vector<Window*> Dialog::tabOrder() const {
    // Tab order is the reverse of children().
    return {children().rbegin(), children().rend()};
}

void Dialog::moveFocus(bool backwards) {
    std::vector<Window*> order = tabOrder();
    std::erase_if(order, [](const Window* w) { return !isTabStop(w); });
    if (order.empty())
        return;
    if (backwards)
        std::ranges::reverse(order);
    const auto current = std::ranges::find(order, focusWindow());
    // Wraps around. With stops A, B, C and focus on C, forward goes to A; backwards the list is C,
    // B, A, so from A it goes to C. With focus on no stop, the first one is taken.
    const auto next = current == order.end() || current + 1 == order.end() ? order.begin() : current + 1;
    (*next)->setFocus();
}

} // namespace ui
