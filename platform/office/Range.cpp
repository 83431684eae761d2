/*
 * Applies reads and edits to a rectangle of cells by handing each cell's change to the worksheet
 * as a callback: cell by cell through update for values, formats and borders, and rectangle-wide
 * through updateStored for clearing. Whole-sheet number formats and merges go to the worksheet's
 * own calls instead. Each Range shares ownership of its worksheet, so the sheet lives as long as
 * any range on it.
 */
#include "office/Range.h"

#include "office/Worksheet.h"

namespace office {

Range::Range(std::shared_ptr<Worksheet> sheet, CellRect rect) : m_sheet(std::move(sheet)), m_rect(rect) {}

bool Range::isWholeSheet() const {
    // Only exactly A1 to the last row and column counts; all rows of a few columns do not.
    return m_rect == CellRect{{1, 1}, {kMaxRows, kMaxColumns}};
}

std::optional<Range> Range::item(int row, int column) const {
    // Offsets are 1-based, so item(1, 1) is the top-left cell and item(0, 1) the cell above it;
    // the worksheet's cell() decides whether the position is on the sheet.
    return m_sheet->cell(m_rect.first.row + row - 1, m_rect.first.column + column - 1);
}

CellValue Range::value() const {
    const Cell* cell = m_sheet->find(m_rect.first);
    // A cell the worksheet does not hold reads as empty.
    return cell ? cell->value : CellValue();
}

void Range::setValue(const CellValue& value) {
    if (value.isEmpty()) {
        m_sheet->updateStored(m_rect, [](Cell& cell) { cell.clearValue(); });
        return;
    }
    // As the spreadsheet takes typed input: a text beginning with "=" is a formula unless the cell is
    // formatted as text when it is given; a later format does not change what the cell holds.
    const bool formulaText = value.kind() == CellValue::Kind::Text && value.text().starts_with('=');
    for (int row = m_rect.first.row; row <= m_rect.last.row; ++row)
        for (int column = m_rect.first.column; column <= m_rect.last.column; ++column)
            m_sheet->update({row, column}, [&](Cell& cell) {
                cell.value = value;
                const std::string& format =
                    cell.numberFormat.empty() ? m_sheet->numberFormat() : cell.numberFormat;
                // The format checked is the cell's own or, when it has none, the sheet's: on a
                // sheet in kTextFormat, "=A1" stays text.
                cell.formula = formulaText && format != kTextFormat;
            });
}

void Range::setNumberFormat(const std::string& format) {
    if (isWholeSheet()) {
        m_sheet->setNumberFormat(format);
        // Cells inside drop their own format so they follow the new sheet format instead of
        // overriding it.
        m_sheet->updateStored(m_rect, [](Cell& cell) { cell.numberFormat.clear(); });
        return;
    }
    // A format equal to the sheet's is stored as none, so the cell keeps following the sheet.
    const std::string own = format == m_sheet->numberFormat() ? std::string() : format;
    for (int row = m_rect.first.row; row <= m_rect.last.row; ++row)
        for (int column = m_rect.first.column; column <= m_rect.last.column; ++column)
            m_sheet->update({row, column}, [&](Cell& cell) { cell.numberFormat = own; });
}

void Range::borderAround(BorderWeight weight, int colorIndex) {
    // The colour index becomes a palette colour once, and the same line serves every edge.
    const BorderLine line{weight, paletteColor(colorIndex)};
    const CellRect& r = m_rect;
    // A one-row range gets top and bottom on the same cells, a one-column range left and right;
    // corner cells get two edges.
    for (int column = r.first.column; column <= r.last.column; ++column) {
        m_sheet->update({r.first.row, column}, [&](Cell& cell) { cell.borders.top = line; });
        m_sheet->update({r.last.row, column}, [&](Cell& cell) { cell.borders.bottom = line; });
    }
    for (int row = r.first.row; row <= r.last.row; ++row) {
        m_sheet->update({row, r.first.column}, [&](Cell& cell) { cell.borders.left = line; });
        m_sheet->update({row, r.last.column}, [&](Cell& cell) { cell.borders.right = line; });
    }
}

void Range::merge(bool across) {
    if (!across) {
        m_sheet->merge(m_rect);
        return;
    }
    for (int row = m_rect.first.row; row <= m_rect.last.row; ++row)
        m_sheet->merge(CellRect{{row, m_rect.first.column}, {row, m_rect.last.column}});
}

} // namespace office
