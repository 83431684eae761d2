#pragma once
// Dialogs: a window built from a dialog description (found in the current module's resources, or
// given in code) or by code, with its controls. A modal dialog runs on the one ordered input
// stream: each `@dlg CONTROL ACTION VALUE` item acts on a control as the user would, `*cancel*`
// is escape, and it ends with OK or cancel through onOK and onCancel, which may refuse to close.
// When the stream is exhausted, or its next item is no dialog action (a typed line, a directive),
// the user is taken to have pressed escape; the item stays for whoever reads next, and a dialog
// that refuses that cancel is closed anyway, as no further input can reach it. An action the
// dialog cannot take ends the input there (performUserAction), which cancels the dialog the same way.
//
// While the user picks in the drawing for the dialog (a prompt of the editor takes the next items
// of the stream) the dialog hides itself, and shows again when the pick is done.

#include "shared/InputQueue.h"
#include "ui/Window.h"
#include "ui/dialog/DialogTemplate.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Button;

// The host's command ids of the OK and Cancel buttons, which are also a modal dialog's results.
enum DialogResult : int {
    IdOk = 1,
    IdCancel = 2,
};

class Dialog : public Window {
public:
    // A dialog built by code: the derived class makes its controls in onInitDialog.
    explicit Dialog(Window* parent = nullptr);
    // A dialog from the description of that id in the resources, looked up when it is created.
    explicit Dialog(int templateId, Window* parent = nullptr);
    // A dialog from a description given in code.
    explicit Dialog(DialogTemplate description, Window* parent = nullptr);
    ~Dialog() override;

    // Creates the dialog and its controls, sends WM_INITDIALOG, shows it and takes the user's actions
    // until it ends; the window is destroyed before it returns. Returns the result given to
    // endDialog (IdOk, IdCancel, ...), or -1 when the description is not found. The owner is
    // disabled while the dialog runs.
    int doModal();
    // A modeless dialog: created with its controls and WM_INITDIALOG, shown when its description's
    // style is visible; the caller acts on it with performUserAction and ends it with destroyWindow.
    bool createModeless();
    // Ends a modal dialog with the result; a modeless one is hidden.
    void endDialog(int result);
    bool isModal() const { return m_modal; }
    int result() const { return m_result; }

    // Performs one dialog action of the user (args: control id or ok or cancel, action, value): the
    // control's own action, else the generic mouse and key input (see ScriptedUser.h); a click on
    // ok or cancel without such a button sends the command itself. The control takes the focus
    // first, as from the user's click or keys (not for a mouse move, a button release or the
    // wheel, nor when the focus is already on it or inside it, as in a grid's cell editor). Hidden and
    // disabled controls take nothing. False when it cannot be performed: the action is rejected
    // (rejectUserAction), which refuses the input there, so the script line fails with a message
    // naming the dialog by its caption, the action and the control.
    bool performUserAction(const shared::InputItem& item);

    // The control object of that id: the child while the window lives, afterwards the object the
    // dialog made for it (with its last text and state), so callers can read what the user left.
    Window* control(int id) const;
    // Hands the control of that id over to the object (which must have no window yet): the object
    // gets the control's window (place, style, text, z-order and focus), the dialog's own object
    // for it goes, and the object's preSubclassWindow runs.
    bool subclassDlgItem(int id, Window& object);

    void setDlgItemText(int id, const std::string& text);
    std::string dlgItemText(int id) const;
    void checkDlgButton(int id, int check);
    int isDlgButtonChecked(int id) const;
    // Checks the radio button `checked` and unchecks the others with ids from first to last.
    void checkRadioButton(int first, int last, int checked);

    // Hides the dialog while the editor takes the user's picks, and shows it again afterwards.
    void beginEditorInput();
    void endEditorInput();
    bool isTakingEditorInput() const { return m_editorInput; }

    // The dialog keys: Enter clicks the default button (the focused push button, else the one with
    // the default style, else the OK command), Escape sends the Cancel command and Tab moves the
    // focus between tab stops, unless the control with the key asks for it (WM_GETDLGCODE).
    bool preTranslateMessage(Message& message) override;

protected:
    // WM_INITDIALOG; true puts the focus on the first tab stop.
    virtual bool onInitDialog() { return true; }
    // The OK and Cancel commands; the defaults end the dialog with IdOk and IdCancel. An override
    // that does not call them keeps the dialog open.
    virtual void onOK() { endDialog(IdOk); }
    virtual void onCancel() { endDialog(IdCancel); }

    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;

private:
    bool build(bool show);
    void runModalLoop();
    void sendCommand(int id);
    Button* defaultButton() const;
    // The children in creation order (the tab order).
    std::vector<Window*> tabOrder() const;
    void moveFocus(bool backwards);
    // How the messages about the user's actions name the dialog: `dialog "CAPTION"`.
    std::string describe() const;

    Window* m_parentWindow = nullptr;
    int m_templateId = 0;
    std::optional<DialogTemplate> m_template;
    std::vector<std::unique_ptr<Window>> m_controls;
    bool m_modal = false;
    bool m_ended = false;
    bool m_editorInput = false;
    int m_result = IdCancel;
};

} // namespace ui
