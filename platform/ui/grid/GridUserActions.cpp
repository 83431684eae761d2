// The scripted user's actions on a grid: what a user does with the mouse and the keyboard, turned
// into the messages a real click or key press would give, in their order.

#include "ui/MessageQueue.h"
#include "ui/controls/CheckListCombo.h"
#include "ui/dialog/Keyboard.h"
#include "ui/grid/Grid.h"

#include <charconv>

namespace ui {

namespace {

// The repeat count of the host's key messages.
constexpr LParam kKeyDownBits = 1;

// Numbers separated by commas, all of them whole.
bool parseNumbers(const std::string& text, std::vector<int>& numbers) {
    numbers.clear();
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(begin, end, value);
        if (error != std::errc())
            return false;
        numbers.push_back(value);
        if (next == end)
            break;
        if (*next != ',')
            return false;
        begin = next + 1;
    }
    return !numbers.empty();
}

bool send(Window* window, unsigned message, WParam wParam, LParam lParam) {
    if (!isWindow(window))
        return false;
    Message item{window, message, wParam, lParam};
    dispatchMessage(item);
    return true;
}

// The user makes the editor's value the text: types it into an edit box, checks exactly the named
// entries of a check list, picks the entry of a list, or types it into a combo's edit field. False
// when the editor does not take the text (a list without such an entry).
bool enterText(Window* editor, const std::string& text) {
    if (auto* checkList = dynamic_cast<CheckListCombo*>(editor))
        return checkList->setCheckedText(text);
    return editor->userAction("text", text) || editor->userAction("select", text) ||
           editor->userAction("type", text);
}

} // namespace

Window* Grid::keyTarget() {
    const GridCellBase* cell = getCell(m_focus.row, m_focus.col);
    if (cell && cell->isEditing() && isWindow(cell->editor()))
        return cell->editor();
    return this;
}

bool Grid::userAction(const std::string& action, const std::string& value) {
    std::vector<int> numbers;
    if (action == "cell") {
        if (!parseNumbers(value, numbers) || numbers.size() != 2 || !isValid(numbers[0], numbers[1]))
            return false;
        setFocus();
        setFocusCell(numbers[0], numbers[1]);
        return true;
    }
    if (action == "click") {
        Rect rect;
        if (!parseNumbers(value, numbers) || (numbers.size() != 2 && numbers.size() != 4) ||
            !getCellRect(numbers[0], numbers[1], rect))
            return false;
        const Point point = numbers.size() == 4
                                ? Point{rect.left + numbers[2], rect.top + numbers[3]}
                                : Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        send(this, WmLButtonDown, MkLButton, lParamFromPoint(point));
        send(this, WmLButtonUp, 0, lParamFromPoint(point));
        pumpMessages();
        return true;
    }
    if (action == "edit") {
        const std::size_t space = value.find(' ');
        if (!parseNumbers(value.substr(0, space), numbers) || numbers.size() != 2 ||
            !isValid(numbers[0], numbers[1]))
            return false;
        const std::string text = space == std::string::npos ? std::string() : value.substr(space + 1);
        setFocus();
        setFocusCell(numbers[0], numbers[1]);
        // Enter on the focus cell starts its edit with the caret after the text.
        send(this, WmChar, VkReturn, kKeyDownBits);
        pumpMessages();
        Window* editor = child(kInPlaceControlId);
        if (!editor)
            return false; // the cell opens no editor
        if (!enterText(editor, text)) {
            pressKey(*editor, VkEscape); // the user gives the edit up
            if (isWindow(editor))
                endEditing();
            pumpMessages();
            return false;
        }
        pressKey(*editor, VkReturn);
        // Editors without keys of their own (lists) end when the grid ends the edit.
        if (isWindow(editor))
            endEditing();
        pumpMessages();
        return true;
    }
    if (action == "key") {
        const unsigned key = virtualKeyFromName(value);
        if (key == 0)
            return false;
        pressKey(*keyTarget(), key);
        pumpMessages();
        return true;
    }
    if (action == "char") {
        for (const unsigned code : characterCodes(value)) {
            send(keyTarget(), WmChar, code, kKeyDownBits);
            pumpMessages();
        }
        return true;
    }
    return false;
}

} // namespace ui
