// CKQStr's number texts, string arrays, column letters, splitting and GUIDs.

#include "services/CKQStr.h"

#include "services/WhiteSpace.h"
#include "toolkit/KQT.h"

#include "os/AsciiCase.h"
#include "os/Guid.h"
#include "os/NumberText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Both FKQCStrArr2str and str2FKQCStrArr use this separator, so a joined text splits back into the
// same items.
const std::string kJoinedListSeparator = "####***####";
// Digit value d sits at positions 2d and 2d+1, so position / 2 is its value, and the first 2 *
// base bytes hold exactly the digits of the base: for base 16, 'B' at position 23 gives 11.
constexpr std::string_view kDigitTable = "00112233445566778899aAbBcCdDeEfF";
constexpr int kLastColumn = 256;

bool isDigitByte(char c) {
    return c >= '0' && c <= '9';
}

std::string upperCopy(std::string text) {
    return os::upperAscii(std::move(text));
}

} // namespace

long CKQStr::StrToData(const std::string& text, int base) {
    // An accepted length of 0 leaves an empty table, so any byte fails while the empty text still
    // gives 0.
    const std::size_t accepted = base >= 2 && base <= 16 ? static_cast<std::size_t>(2 * base) : 0;
    long value = 0;
    for (char c : text) {
        const std::size_t position = kDigitTable.substr(0, accepted).find(c);
        if (position == std::string_view::npos)
            return -1;
        const long digit = static_cast<long>(position / 2);
        // This checks value * base + digit <= LONG_MAX without computing it, using integer
        // division, so the product never overflows.
        if (value > (LONG_MAX - digit) / base)
            return -1;
        value = value * base + digit;
    }
    return value;
}

int CKQStr::HasChinese(const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) ? 1 : 0;
}

int CKQStr::FindStrInStrArr(const cad::StringArray& items, const std::string& text, int exact) {
    if (text.empty() || items.empty())
        return -1;
    // Without exact matching, each element is upper-cased again on every comparison.
    const std::string wanted = exact ? text : upperCopy(text);
    for (std::size_t i = 0; i < items.size(); ++i)
        if ((exact ? items[i] : upperCopy(items[i])) == wanted)
            return static_cast<int>(i);
    return -1;
}

void CKQStr::RemoveStr(cad::StringArray& items, const std::string& text, int exact) {
    const int index = FindStrInStrArr(items, text, exact);
    if (index >= 0)
        items.erase(items.begin() + index);
}

int CKQStr::RemoveSameStr(cad::StringArray& items, int ignoreCase) {
    // Each item is compared with every item kept so far, so the work grows with the square of the
    // size.
    cad::StringArray kept;
    for (std::string& item : items) {
        const bool seen = std::ranges::any_of(kept, [&](const std::string& k) {
            return ignoreCase ? os::equalsIgnoringCase(k, item) : k == item;
        });
        if (!seen)
            kept.push_back(std::move(item));
    }
    // The moved-from items are discarded here, because the whole array is replaced.
    items = std::move(kept);
    return static_cast<int>(items.size());
}

int CKQStr::ExcelColNameToNo(const std::string& name) {
    int column = 0;
    // Bytes other than A to Z are skipped after trimming, so "A1" counts as "A". c - 64 maps 'A'
    // to 1: "IV" gives 9 * 26 + 22 = 256.
    for (char c : upperCopy(trelmo::services::trimmed(name))) {
        if (c < 'A' || c > 'Z')
            continue;
        // Once past the last column it stays past; stopping there keeps long names from overflowing.
        column = std::min(column * 26 + (c - 64), kLastColumn + 1);
    }
    // No letters leaves 0, which becomes 1. A name past the last column holds 257, which becomes
    // 256.
    return std::clamp(column, 1, kLastColumn);
}

std::string CKQStr::ExcelColNoToName(int column) {
    return KQT::ExcelColNoToName(column);
}

double CKQStr::strgetdouble(const std::string& text) {
    std::string kept;
    // Every other byte is dropped wherever it stands: "ab-1.5cm" keeps "-1.5".
    for (char c : trelmo::services::trimmedView(text))
        if (c == '-' || c == '.' || isDigitByte(c))
            kept += c;
    return os::parseDouble(kept);
}

std::string CKQStr::FormatDouble(double value) {
    std::string text = os::formatFixed(value, 6);
    // Six decimals always give a point, so removing zeros stops there and spares integer zeros:
    // "300.000000" becomes "300.", then "300".
    while (text.ends_with('0'))
        text.pop_back();
    while (text.ends_with('.'))
        text.pop_back();
    return text;
}

int CKQStr::SplitStrBySymbol(cad::StringArray& items, const std::string& text, const std::string& separator) {
    const std::string rest = trelmo::services::trimmed(text);
    // Nothing is appended, and the array is not emptied first.
    if (separator.empty() || rest.empty())
        return static_cast<int>(items.size());
    cad::StringArray pieces;
    KQT::Str2Arr(rest, separator, pieces);
    for (const std::string& piece : pieces)
        items.push_back(trelmo::services::trimmed(piece));
    return static_cast<int>(items.size());
}

int CKQStr::IsDigitFactor(double& value, const std::string& text) {
    const std::string number = trelmo::services::trimmed(text);
    std::string copy = upperCopy(number);
    // Adding a sign means state 0 always sees one: "1e5" becomes "+1E5". Upper-casing lets a
    // lower-case "e" reach the exponent states.
    if (!copy.starts_with('+') && !copy.starts_with('-'))
        copy.insert(copy.begin(), '+');

    // The states of a decimal number: 0 start, 1 sign or integer digits, 2 point, 3 fraction digits,
    // 4 "E", 5 exponent sign, 6 exponent digits. Only 1, 2, 3 and 6 end a number.
    int state = 0;
    bool complete = false;
    for (char c : copy) {
        const bool digit = isDigitByte(c);
        const bool sign = c == '+' || c == '-';
        if (state == 0 && sign)
            state = 1;
        else if (state == 1 && c == '.')
            state = 2;
        else if ((state == 1 || state == 3) && c == 'E')
            state = 4;
        else if (state == 4 && sign)
            state = 5;
        else if ((state == 2 || state == 3) && digit)
            state = 3;
        else if ((state == 5 || state == 6) && digit)
            state = 6;
        else if (state == 1 && digit)
            state = 1;
        else
            return 0;
        // In state 1 the number is complete only when the last byte was a digit, so a lone "+"
        // fails and "+12" passes. "5." ends in state 2 and counts as a number.
        complete = state == 1 ? digit : state == 2 || state == 3 || state == 6;
    }
    if (!complete)
        return 0;
    // The value is parsed from the trimmed text, not from the signed, upper-cased copy.
    value = os::parseDouble(number);
    return 1;
}

int CKQStr::IsDigit(const std::string& text) {
    if (text.size() == 1)
        return isDigitByte(text[0]) ? 1 : 0;
    // A longer text of points alone, such as "..", passes, and so does the empty text.
    return std::ranges::all_of(text, [](char c) { return isDigitByte(c) || c == '.'; }) ? 1 : 0;
}

std::string CKQStr::CreateNewGuid() {
    const os::Guid guid = os::newGuid();
    if (guid.isNull())
        return "{NULL}";
    char text[64];
    // data3 is written in lower-case hex and every other field in upper case. The text takes 38
    // bytes plus its terminator.
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                  guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6],
                  guid.data4[7]);
    return text;
}

std::string FKQCStrArr2str(const std::vector<std::string>& items) {
    return KQT::Arr2Str(items, kJoinedListSeparator);
}

std::vector<std::string> str2FKQCStrArr(const std::string& text) {
    std::vector<std::string> items;
    KQT::Str2Arr(text, kJoinedListSeparator, items);
    return items;
}
