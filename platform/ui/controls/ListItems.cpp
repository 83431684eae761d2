/*
 * Entries sit in one vector with the current entry kept as an index; add only chooses a place and
 * hands over to insert, so insert and remove alone keep the current entry in step.
 */
#include "ui/controls/ListItems.h"

#include "os/AsciiCase.h"
#include "os/Gbk.h"

#include <algorithm>

namespace ui {

namespace {

// The host sorts list entries ignoring letter case; Chinese texts by their code-page bytes.
bool sortsBefore(const std::string& a, const std::string& b) {
    return os::gbkCompare(os::upperAscii(a), os::upperAscii(b)) < 0;
}

} // namespace

int ListItems::add(std::string text) {
    if (!m_sorted)
        return insert(-1, std::move(text));
    // After the entries that sort equal, as the host adds a duplicate.
    const auto place = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& t, const ListItem& item) { return sortsBefore(t, item.text); });
    // With A, B, C in the list, adding b lands at index 2, after B.
    return insert(static_cast<int>(place - m_items.begin()), std::move(text));
}

int ListItems::insert(int index, std::string text) {
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return -1;
    m_items.insert(m_items.begin() + index, ListItem{std::move(text)});
    // Current 2 and an insert at 2 make it 3, still the same entry; none current (-1) is never
    // moved.
    if (m_current >= index)
        ++m_current;
    return index;
}

bool ListItems::remove(int index) {
    if (!valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    // Entries after the removed one move up by one, and so does a current index past it.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    return true;
}

void ListItems::clear() {
    m_items.clear();
    m_current = -1;
}

bool ListItems::setData(int index, ItemData data) {
    if (!valid(index))
        return false;
    at(index).data = data;
    return true;
}

int ListItems::find(int start, const std::string& text, bool exact) const {
    const int n = count();
    if (n == 0)
        return -1;
    // A start outside the list searches from entry 0, otherwise from the next one, wrapping round:
    // with 4 entries, start 2 tries 3, 0, 1, 2.
    const int first = start < 0 || start >= n ? 0 : start + 1;
    const std::string wanted = os::upperAscii(text);
    for (int step = 0; step < n; ++step) {
        const int index = (first + step) % n;
        const std::string candidate = os::upperAscii(at(index).text);
        const bool match = exact ? candidate == wanted : candidate.starts_with(wanted);
        if (match)
            return index;
    }
    return -1;
}

} // namespace ui
