#pragma once
// One worksheet: its name, its cells (value, number format, borders) and its merged areas. Cells
// that hold nothing and look like every other cell are not stored.

#include "office/CellFormat.h"
#include "office/CellRef.h"
#include "office/CellValue.h"
#include "office/Outcome.h"
#include "office/Range.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

class Workbook;

struct Cell {
    CellValue value;
    std::string numberFormat; // "" follows the worksheet's number format
    CellBorders borders;
    // The text value is a formula: a text beginning with "=" given to a cell not formatted as text.
    bool formula = false;

    bool isBlank() const { return value.isEmpty() && numberFormat.empty() && !borders.any(); }
    void clearValue() {
        value = CellValue();
        formula = false;
    }
    bool operator==(const Cell&) const = default;
};

class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    Worksheet(std::weak_ptr<Workbook> workbook, std::string name);

    const std::string& name() const { return m_name; }
    // Renames the sheet under the spreadsheet's rules: 1 to 31 characters, none of : \ / ? * [ ],
    // no apostrophe at either end, not the reserved "History", and no other sheet of the workbook of
    // the same name in any case (letters of every script folded, not only ASCII).
    Outcome setName(const std::string& name);

    // Every cell of the sheet.
    Range cells();
    // The rectangle between two cells named in "A1" form; nothing when a name is not a cell.
    std::optional<Range> range(std::string_view first, std::string_view last);
    // The cell at a 1-based row and column; nothing outside the sheet.
    std::optional<Range> cell(int row, int column);
    // The smallest rectangle holding every stored cell and merged area; A1 alone on an empty sheet.
    Range usedRange();

    // The number format of cells that have none of their own.
    const std::string& numberFormat() const { return m_numberFormat; }
    void setNumberFormat(std::string format) { m_numberFormat = std::move(format); }

    const std::map<CellRef, Cell>& storedCells() const { return m_cells; }
    // The cell at ref, or null when it is blank.
    const Cell* find(CellRef ref) const;
    // Changes the cell at ref through `change`; a cell left blank is dropped.
    template <typename Change> void update(CellRef ref, Change change) {
        Cell& cell = m_cells[ref];
        change(cell);
        if (cell.isBlank())
            m_cells.erase(ref);
    }
    // Applies `change` to every stored cell inside rect; cells left blank are dropped.
    template <typename Change> void updateStored(const CellRect& rect, Change change) {
        for (auto it = m_cells.lower_bound(rect.first);
             it != m_cells.end() && it->first.row <= rect.last.row;) {
            if (rect.contains(it->first))
                change(it->second);
            it = it->second.isBlank() ? m_cells.erase(it) : std::next(it);
        }
    }

    const std::vector<CellRect>& merges() const { return m_merges; }
    // Merges the rectangle; merged areas it overlaps are absorbed into it, and every value but the
    // top-left one is cleared, as the spreadsheet does. A single cell is left alone.
    void merge(CellRect rect);

private:
    std::weak_ptr<Workbook> m_workbook;
    std::string m_name;
    std::string m_numberFormat = kGeneralFormat;
    std::map<CellRef, Cell> m_cells;
    std::vector<CellRect> m_merges;
};

} // namespace office
