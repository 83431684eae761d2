#pragma once
// The grid's in-place list protocol on a combo box: the list opens as a child of the grid over the
// edited cell and, when it ends, tells its owner by WM_NOTIFY (GvnEndLabelEdit with the row,
// column, the list's text and the key that ended it), posts itself WM_CLOSE and deletes its own
// object when its window is destroyed. It asks the dialog for all keys. Lists that end on keys
// pass their messages through endOnKeys: Page Up/Down and the arrow keys with Ctrl held, or Tab,
// Enter and Escape (which first restores the initial text) released, end the edit by giving the
// grid the focus; losing the focus ends it.

#include "ui/Window.h"
#include "ui/dialog/Keyboard.h"
#include "ui/grid/GridTypes.h"

#include <string>

namespace ui {

template <typename Combo> class InPlaceList : public Combo {
public:
    InPlaceList(int row, int col, std::string initialText = {})
        : Combo(Window::Deferred{}), m_row(row), m_col(col), m_initialText(std::move(initialText)) {}

    int row() const { return m_row; }
    int col() const { return m_col; }
    const std::string& initialText() const { return m_initialText; }
    unsigned lastKey() const { return m_lastKey; }

    // Selects the entry that begins with the initial text, else shows the initial text itself.
    void selectInitialText() {
        if (this->selectString(-1, m_initialText) < 0)
            this->setText(m_initialText);
    }

    // Reports the text with the mask to the owner and closes the list; once only.
    void endEdit(unsigned mask) {
        if (m_ended)
            return;
        m_ended = true;
        GridDispInfo info =
            endEditInfo(m_row, m_col, mask, this->hasWindow() ? this->text() : std::string(), m_lastKey);
        if (isWindow(this->owner()))
            this->notifyOwner(info.header, GvnEndLabelEdit);
        this->postMessage(WmClose);
    }

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override {
        if (message == WmGetDlgCode)
            return DlgcWantAllKeys;
        return Combo::windowProc(message, wParam, lParam);
    }

    // The key handling of lists that end on keys; true when the message ended the edit.
    bool endOnKeys(unsigned message, WParam wParam) {
        const auto key = static_cast<unsigned>(wParam);
        if (message == WmKeyDown && isKeyDown(VkControl) &&
            (key == VkPrior || key == VkNext || (key >= VkLeft && key <= VkDown))) {
            leave(key);
            return true;
        }
        if (message == WmKeyUp && (key == VkTab || key == VkReturn || key == VkEscape)) {
            if (key == VkEscape)
                this->setText(m_initialText);
            leave(key);
            return true;
        }
        return false;
    }

    void postNcDestroy() override { delete this; }

private:
    void leave(unsigned key) {
        m_lastKey = key;
        if (Window* grid = this->parent())
            grid->setFocus();
    }

    int m_row;
    int m_col;
    std::string m_initialText;
    unsigned m_lastKey = 0;
    bool m_ended = false;
};

} // namespace ui
