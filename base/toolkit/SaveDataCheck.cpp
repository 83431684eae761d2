/*
 * Checks a save-data list before it is read: each call takes items from a cursor copied from the
 * list and tests their form. A bad or missing item clears m_ok; next then returns null for every
 * later call, so the failure stays until complete is asked.
 */
#include "toolkit/SaveDataCheck.h"

#include <charconv>

namespace {

const std::string_view kPointSeparator = "#P#";

bool isInteger(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading '+' or space, so "+5" or " 5" fails, and a value beyond long
    // long fails as out of range.
    return !text.empty() && error == std::errc() && last == end;
}

// The forms the writer gives a real ("12.500000", "-0.000000", "inf", "nan") and any other whole
// decimal number, however large; nothing before or after it.
bool isReal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Out of range is still accepted, so a number too large for a double passes; the whole text
    // must be used.
    return !text.empty() && (error == std::errc() || error == std::errc::result_out_of_range) && last == end;
}

bool isPoint(std::string_view text) {
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        // For "1#P#2#P#3#P#" each pass checks the text before the next separator and drops it with
        // that separator; after three nothing may remain.
        const std::size_t separator = text.find(kPointSeparator);
        if (separator == std::string_view::npos || !isReal(text.substr(0, separator)))
            return false;
        text.remove_prefix(separator + kPointSeparator.size());
    }
    return text.empty();
}

} // namespace

SaveDataCheck::SaveDataCheck(const KQTSaveData& data)
    : m_items(data.m_items), m_pos(data.m_pos), m_ok(data.m_pos >= 0) {}

const std::string* SaveDataCheck::next() {
    if (!m_ok || m_pos >= static_cast<long long>(m_items.size())) {
        m_ok = false;
        return nullptr;
    }
    return &m_items[static_cast<std::size_t>(m_pos++)];
}

long long SaveDataCheck::integer() {
    long long value = 0;
    const std::string* item = next();
    if (item && isInteger(*item, value))
        return value;
    m_ok = false;
    return 0;
}

long long SaveDataCheck::count() {
    const long long value = integer();
    // Compared with the items left after the count, since next has already moved m_pos past it.
    if (m_ok && value >= 0 && value <= static_cast<long long>(m_items.size()) - m_pos)
        return value;
    m_ok = false;
    return 0;
}

void SaveDataCheck::form(char letter) {
    if (letter == 'I') {
        integer();
        return;
    }
    const std::string* item = next();
    // Any other letter, T for a text, only takes an item and fails only past the end.
    if (item && letter == 'R')
        m_ok = isReal(*item);
    else if (item && letter == 'P')
        m_ok = isPoint(*item);
}

void SaveDataCheck::forms(std::string_view letters) {
    for (const char letter : letters)
        form(letter);
}

void SaveDataCheck::points(long long n) {
    for (long long i = 0; i < n && m_ok; ++i)
        form('P');
}

void SaveDataCheck::texts(long long n) {
    for (long long i = 0; i < n && m_ok; ++i)
        next();
}

bool SaveDataCheck::complete() const {
    return m_ok && m_pos == static_cast<long long>(m_items.size());
}
