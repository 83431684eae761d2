#pragma once
// The grid's in-place edit protocol on an edit box: the editor opens as a child of the grid over
// the edited cell, starts as the key that began the edit says, ends on Tab, Enter, Escape (which
// restores the initial text), on Page Up/Down and the arrow keys when it was not opened by a click
// (or with Ctrl held) and on losing the focus, grows with its text up to the grid's right edge, and
// when it ends tells its owner by WM_NOTIFY (GvnEndLabelEdit with the row, column, text and the
// key that ended it), closes itself and deletes its own object. EditBox is ui::Edit or a box
// derived from it whose own key rules apply to the characters typed.

#include "ui/Window.h"
#include "ui/controls/Edit.h"
#include "ui/dialog/Keyboard.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridTypes.h"

#include <algorithm>
#include <string>

namespace ui {

// The edit style that aligns an editor as the cell's format aligns its text.
unsigned editAlignment(unsigned cellFormat);

template <typename EditBox> class InPlaceEdit : public EditBox {
public:
    // Creates and shows the editor over the rectangle (the grid's client coordinates) and takes
    // the focus.
    InPlaceEdit(Window* grid, const Rect& rect, unsigned style, int id, int row, int col,
                std::string initialText, unsigned firstKey)
        : EditBox(Window::Deferred{}), m_row(row), m_col(col), m_initialText(std::move(initialText)),
          m_exitOnArrows(firstKey != VkLButton), m_rect(rect) {
        this->create(grid, rect, id, style | WsChild | WsVisible | WsBorder | EsAutoHScroll);
        this->setFont(grid->font());
        this->setWindowText(m_initialText);
        this->setFocus();
        start(firstKey);
    }

    int row() const { return m_row; }
    int col() const { return m_col; }
    unsigned lastKey() const { return m_lastKey; }

    // Reports the text to the owner and closes the editor, which deletes this object.
    void endEdit() {
        // One end at a time: closing the editor moves the focus, which would end it again.
        static bool ending = false;
        if (ending)
            return;
        ending = true;
        GridDispInfo info = endEditInfo(m_row, m_col, GvifText | GvifParam, this->text(), m_lastKey);
        this->notifyOwner(info.header, GvnEndLabelEdit);
        if (isWindow(this))
            this->sendMessage(WmClose);
        ending = false;
    }

    bool preTranslateMessage(Message& message) override {
        if (message.id == WmSysChar)
            return true;
        return EditBox::preTranslateMessage(message);
    }

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override {
        switch (message) {
        case WmKillFocus:
            EditBox::windowProc(message, wParam, lParam);
            endEdit();
            return 0;
        case WmKeyDown:
            if (isExitKey(static_cast<unsigned>(wParam)) && (m_exitOnArrows || isKeyDown(VkControl))) {
                leave(static_cast<unsigned>(wParam));
                return 0;
            }
            break;
        case WmChar:
        case WmImeChar:
            onChar(static_cast<unsigned>(wParam), lParam);
            return 0;
        case WmGetDlgCode:
            return DlgcWantAllKeys;
        default:
            break;
        }
        return EditBox::windowProc(message, wParam, lParam);
    }

    void postNcDestroy() override { delete this; }

private:
    static bool isExitKey(unsigned key) {
        return key == VkPrior || key == VkNext || (key >= VkLeft && key <= VkDown);
    }

    void start(unsigned firstKey) {
        const int end = static_cast<int>(m_initialText.size());
        switch (firstKey) {
        case VkLButton:
        case VkTab:
        case VkSpace:
        case VkPrior:
        case VkNext:
        case VkEnd:
        case VkHome:
        case VkLeft:
        case VkUp:
        case VkRight:
        case VkDown:
            this->setSel(0, -1);
            break;
        case VkBack:
            this->setSel(end, end);
            this->postMessage(WmChar, firstKey);
            break;
        case VkReturn:
            this->setSel(end, end);
            break;
        default:
            this->setSel(0, -1);
            this->postMessage(firstKey >= 0x80 ? WmImeChar : WmChar, firstKey);
            break;
        }
        this->scrollCaret();
    }

    // The key ends the edit: the grid takes the focus, and losing it ends the editor.
    void leave(unsigned key) {
        m_lastKey = key;
        if (Window* grid = this->parent())
            grid->setFocus();
    }

    void onChar(unsigned code, LParam lParam) {
        if (code == VkTab || code == VkReturn) {
            leave(code);
            return;
        }
        if (code == VkEscape) {
            this->setWindowText(m_initialText);
            leave(code);
            return;
        }
        EditBox::windowProc(WmChar, code, lParam);
        grow();
    }

    // Widens the editor to its text and two blanks, up to the right edge of the grid's client area.
    void grow() {
        const int width = textExtent(this->font(), this->text() + "  ").width;
        if (width <= m_rect.width())
            return;
        const int limit = this->parent() ? this->parent()->clientRect().right : m_rect.right;
        m_rect.right = std::max(m_rect.right, std::min(m_rect.left + width, limit));
        this->moveWindow(m_rect);
    }

    int m_row;
    int m_col;
    std::string m_initialText;
    unsigned m_lastKey = 0;
    bool m_exitOnArrows;
    Rect m_rect;
};

// The grid's own in-place editor of its text cells.
using GridInPlaceEdit = InPlaceEdit<Edit>;

// A text cell's edit with an in-place editor of the type: a key for a running edit goes to its
// editor as a character; otherwise the editor opens over the cell, aligned as the cell's text.
template <typename Editor>
bool editInPlace(GridCellBase& cell, int row, int col, const Rect& rect, unsigned id, unsigned key) {
    if (cell.isEditing()) {
        if (isWindow(cell.editor()))
            cell.editor()->sendMessage(WmChar, key);
        return true;
    }
    cell.setEditing(true);
    Rect editorRect = rect;
    cell.setEditor(
        new Editor(cell.grid(), editorRect, editAlignment(cell.format()), id, row, col, cell.text(), key));
    return true;
}

// Ends the cell's running edit when its editor is of the type.
template <typename Editor> void endInPlaceEdit(const GridCellBase& cell) {
    if (!isWindow(cell.editor()))
        return;
    if (auto* editor = dynamic_cast<Editor*>(cell.editor()))
        editor->endEdit();
}

} // namespace ui
