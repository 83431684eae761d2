/*
 * Converts between 1-based cell coordinates and A1 names; every parsed name is checked against the
 * worksheet size.
 */
#include "office/CellRef.h"

#include <algorithm>

namespace office {

std::string columnLetters(int column) {
    if (column < 1 || column > kMaxColumns)
        return {};
    std::string letters;
    // The digits run from 1 to 26 with no zero, hence the minus ones: 28 gives "B" from 27 % 26,
    // then column 1 gives "A", so "AB".
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string cellName(CellRef cell) {
    return columnLetters(cell.column) + std::to_string(cell.row);
}

std::optional<CellRef> parseCellName(std::string_view name) {
    std::size_t at = 0;
    auto skipDollar = [&] {
        if (at < name.size() && name[at] == '$')
            ++at;
    };
    skipDollar();
    long column = 0;
    const std::size_t lettersStart = at;
    // Capping letters at 4 and digits at 8 keeps the long and int values from overflowing;
    // "ABCDE1" stops at "E", finds no digits and is rejected.
    for (; at < name.size() && at - lettersStart < 4; ++at) {
        const char upper =
            (name[at] >= 'a' && name[at] <= 'z') ? static_cast<char>(name[at] - 'a' + 'A') : name[at];
        if (upper < 'A' || upper > 'Z')
            break;
        column = column * 26 + (upper - 'A' + 1);
    }
    if (at == lettersStart)
        return std::nullopt;
    skipDollar();
    long row = 0;
    const std::size_t digitsStart = at;
    for (; at < name.size() && at - digitsStart < 8; ++at) {
        if (name[at] < '0' || name[at] > '9')
            break;
        row = row * 10 + (name[at] - '0');
    }
    // "XFE1" fails as column 16385 and "A0" as row 0, while "A01" passes as row 1.
    if (at == digitsStart || at != name.size() || row < 1 || row > kMaxRows || column > kMaxColumns)
        return std::nullopt;
    return CellRef{static_cast<int>(row), static_cast<int>(column)};
}

std::optional<CellRect> parseRectName(std::string_view name) {
    const std::size_t colon = name.find(':');
    const auto first = parseCellName(name.substr(0, colon));
    const auto last = colon == std::string_view::npos ? first : parseCellName(name.substr(colon + 1));
    if (!first || !last)
        return std::nullopt;
    // Corners are sorted, so "C1:A3" reads as A1:C3; with no colon both corners are the one cell,
    // and "A1:" fails on its empty second half.
    return CellRect{{std::min(first->row, last->row), std::min(first->column, last->column)},
                    {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

} // namespace office
