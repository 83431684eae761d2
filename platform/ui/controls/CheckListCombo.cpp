/*
 * Keeps each entry's check in its list item's selected flag and rebuilds the field text from those
 * flags. The constructor and create() both pass the style through listStyle. setCheck,
 * setCheckedText and setSeparator change state, then call showField.
 */
#include "ui/controls/CheckListCombo.h"

#include "os/AsciiCase.h"

namespace ui {

// Clears the kind bits and variable owner draw, then adds drop-down list, fixed owner draw and
// has-strings, so any kind named becomes a drop-down list.
unsigned CheckListCombo::listStyle(unsigned style) {
    return (style & ~CbsKindMask & ~CbsOwnerDrawVariable) | CbsDropDownList | CbsOwnerDrawFixed |
           CbsHasStrings;
}

CheckListCombo::CheckListCombo(Window* parent, int id, unsigned style)
    : ComboBox(parent, id, listStyle(style)) {}

bool CheckListCombo::create(Window* parent, const Rect& rect, int id, unsigned style, std::string text) {
    return ComboBox::create(parent, rect, id, listStyle(style), std::move(text));
}

int CheckListCombo::setCheck(int index, bool checked) {
    if (!items().valid(index))
        return kListError;
    items().at(index).selected = checked;
    showField();
    return 0;
}

bool CheckListCombo::getCheck(int index) const {
    return items().valid(index) && items().at(index).selected;
}

bool CheckListCombo::setCheckedText(const std::string& text) {
    std::vector<int> named;
    std::size_t begin = 0;
    // Runs while begin <= size, so a trailing piece is reached. Empty pieces, as in "A;;B", are
    // skipped, and an empty separator makes the whole text one name. For "A;B", the pieces are A
    // and B, then begin becomes 4 and the loop ends.
    while (begin <= text.size()) {
        std::size_t end = text.find(m_separator, begin);
        if (end == std::string::npos || m_separator.empty())
            end = text.size();
        if (end > begin) {
            const int index = findStringExact(kListError, text.substr(begin, end - begin));
            if (index == kListError)
                return false;
            named.push_back(index);
        }
        begin = end + std::max<std::size_t>(m_separator.size(), 1);
    }
    // The flags change only after every name was found, so a failed lookup leaves all checks as
    // they were.
    for (int index = 0; index < count(); ++index)
        items().at(index).selected = false;
    for (const int index : named)
        items().at(index).selected = true;
    showField();
    return true;
}

void CheckListCombo::setSeparator(std::string separator) {
    m_separator = std::move(separator);
    showField();
}

std::string CheckListCombo::fieldText() const {
    std::string text;
    for (const ListItem& item : items().items()) {
        if (!item.selected)
            continue;
        if (!text.empty())
            text += m_separator;
        text += item.text;
    }
    return text;
}

bool CheckListCombo::userAction(const std::string& action, const std::string& value) {
    if (!os::equalsIgnoringCase(action, "check"))
        return ComboBox::userAction(action, value);
    // Splits at the last blank, so `check Red Green 1` names the entry "Red Green" with state 1.
    const std::size_t blank = value.rfind(' ');
    if (!hasWindow() || !isEnabled() || blank == std::string::npos)
        return false;
    const std::string state = value.substr(blank + 1);
    const int index = findStringExact(kListError, value.substr(0, blank));
    if (index == kListError || (state != "0" && state != "1"))
        return false;
    setCheck(index, state == "1");
    notifyOwner(CbnSelChange);
    return true;
}

} // namespace ui
