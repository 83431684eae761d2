/*
 * Wraps a ListItems and calls the two hooks after every change, so a derived list can keep its own
 * positions in step: entryRemoved first (with -1 when all entries went), then entriesChanged.
 */
#include "ui/controls/ItemListControl.h"

namespace ui {

ItemListControl::ItemListControl(Window* parent, int id, unsigned style, unsigned sortStyle)
    : Control(parent, id), m_sortStyle(sortStyle) {
    setStyle(style);
}

int ItemListControl::addString(std::string text) {
    // The sort flag is read from the style on each add, so a style changed after creation takes
    // effect at the next add.
    m_items.setSorted((style() & m_sortStyle) != 0);
    const int index = m_items.add(std::move(text));
    entriesChanged();
    return index;
}

int ItemListControl::insertString(int index, std::string text) {
    const int inserted = m_items.insert(index, std::move(text));
    entriesChanged();
    return inserted;
}

int ItemListControl::deleteString(int index) {
    if (!m_items.remove(index))
        return kListError;
    entryRemoved(index);
    entriesChanged();
    return count();
}

LResult ItemListControl::windowProc(unsigned message, WParam wParam, LParam lParam) {
    if (message == WmGetDlgCode)
        return DlgcWantArrows | DlgcWantChars;
    return Control::windowProc(message, wParam, lParam);
}

void ItemListControl::resetContent() {
    m_items.clear();
    entryRemoved(-1);
    entriesChanged();
}

} // namespace ui
