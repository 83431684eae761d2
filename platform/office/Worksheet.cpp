/*
 * Renames sheets under the spreadsheet's rules, hands out ranges bound to the sheet through
 * shared_from_this, so a sheet must be owned by a shared pointer before these are called, and
 * merges areas. Cells live in a map keyed by reference, which updateStored walks from the
 * rectangle's first cell.
 */
#include "office/Worksheet.h"

#include "office/Range.h"
#include "office/SheetNameCase.h"
#include "office/Workbook.h"

#include <algorithm>

namespace office {

namespace {

constexpr std::size_t kMaxSheetNameLength = 31;
// The application keeps this name for a sheet of its own, in any case.
constexpr std::string_view kReservedSheetName = "History";

std::size_t utf8Length(const std::string& text) {
    // Counts code points by skipping UTF-8 continuation bytes: "é" is two bytes but counts as 1,
    // so the limit of 31 is in characters.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Worksheet::Worksheet(std::weak_ptr<Workbook> workbook, std::string name)
    : m_workbook(std::move(workbook)), m_name(std::move(name)) {}

Outcome Worksheet::setName(const std::string& name) {
    const std::string quoted = "\"" + name + "\"";
    if (name.empty() || utf8Length(name) > kMaxSheetNameLength)
        return Outcome::failure("The sheet name " + quoted + " must have 1 to 31 characters.");
    if (name.find_first_of(":\\/?*[]") != std::string::npos || name.front() == '\'' || name.back() == '\'')
        return Outcome::failure("The sheet name " + quoted +
                                " must not contain : \\ / ? * [ ] nor begin or end with an apostrophe.");
    if (sameSheetName(name, kReservedSheetName))
        return Outcome::failure("The sheet name " + quoted + " is reserved by the spreadsheet application.");
    // A sheet whose workbook is gone is renamed without the duplicate check.
    if (const auto book = m_workbook.lock()) {
        for (int i = 1; i <= book->worksheetCount(); ++i) {
            const auto other = book->worksheet(i);
            // The sheet itself is skipped, so a change of case alone is accepted.
            if (other.get() != this && sameSheetName(other->name(), name))
                return Outcome::failure("The sheet name " + quoted + " is already taken.");
        }
    }
    m_name = name;
    return Outcome::success();
}

Range Worksheet::cells() {
    return Range(shared_from_this(), CellRect{{1, 1}, {kMaxRows, kMaxColumns}});
}

std::optional<Range> Worksheet::range(std::string_view first, std::string_view last) {
    const auto a = parseCellName(first);
    const auto b = parseCellName(last);
    if (!a || !b)
        return std::nullopt;
    // Corners are put in order: ("C3", "A1") gives A1:C3.
    return Range(shared_from_this(), CellRect{{std::min(a->row, b->row), std::min(a->column, b->column)},
                                              {std::max(a->row, b->row), std::max(a->column, b->column)}});
}

std::optional<Range> Worksheet::cell(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return std::nullopt;
    return Range(shared_from_this(), CellRect{{row, column}, {row, column}});
}

Range Worksheet::usedRange() {
    std::optional<CellRect> bounds;
    auto include = [&](const CellRect& rect) {
        if (!bounds) {
            bounds = rect;
            return;
        }
        bounds->first = {std::min(bounds->first.row, rect.first.row),
                         std::min(bounds->first.column, rect.first.column)};
        bounds->last = {std::max(bounds->last.row, rect.last.row),
                        std::max(bounds->last.column, rect.last.column)};
    };
    // Cells holding only a number format or borders count too, as they are stored.
    for (const auto& [ref, cell] : m_cells)
        include(CellRect{ref, ref});
    for (const CellRect& merged : m_merges)
        include(merged);
    return Range(shared_from_this(), bounds.value_or(CellRect{}));
}

const Cell* Worksheet::find(CellRef ref) const {
    const auto it = m_cells.find(ref);
    return it == m_cells.end() ? nullptr : &it->second;
}

void Worksheet::merge(CellRect rect) {
    if (rect.rowCount() == 1 && rect.columnCount() == 1)
        return;
    // Absorbing one merged area can make the rectangle reach another, so repeat until none is left.
    for (bool grown = true; grown;) {
        grown = false;
        // Erasing invalidates the iterator, so the scan breaks and restarts over the shortened
        // list. Example: with A1:B2 and C1:D2 merged, merging B2:C2 absorbs A1:B2 into A1:C2,
        // which then reaches C1:D2, giving A1:D2.
        for (auto it = m_merges.begin(); it != m_merges.end(); ++it) {
            if (!it->intersects(rect))
                continue;
            rect.first = {std::min(rect.first.row, it->first.row),
                          std::min(rect.first.column, it->first.column)};
            rect.last = {std::max(rect.last.row, it->last.row), std::max(rect.last.column, it->last.column)};
            m_merges.erase(it);
            grown = true;
            break;
        }
    }
    updateStored(rect, [&](Cell& cell) {
        // Node addresses in the map are stable, so comparing with the stored top-left cell keeps
        // its value; cells left blank are dropped by updateStored.
        if (&cell != find(rect.first))
            cell.clearValue();
    });
    m_merges.push_back(rect);
}

} // namespace office
