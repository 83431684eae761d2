#pragma once
// A rectangle of cells of one worksheet, the handle through which automation reads and changes
// cells: values, number formats, borders and merges.

#include "office/CellFormat.h"
#include "office/CellRef.h"
#include "office/CellValue.h"

#include <memory>
#include <optional>
#include <string>

namespace office {

class Worksheet;

class Range {
public:
    Range(std::shared_ptr<Worksheet> sheet, CellRect rect);

    const CellRect& rect() const { return m_rect; }
    Worksheet& worksheet() const { return *m_sheet; }
    int row() const { return m_rect.first.row; }
    int column() const { return m_rect.first.column; }
    int rowCount() const { return m_rect.rowCount(); }
    int columnCount() const { return m_rect.columnCount(); }

    // The cell at 1-based offsets from the range's top-left cell (it may lie outside the range);
    // nothing when it lies outside the sheet.
    std::optional<Range> item(int row, int column) const;

    // The value of the top-left cell.
    CellValue value() const;
    // Gives every cell of the range the value; an empty value empties them.
    void setValue(const CellValue& value);
    // Gives every cell of the range the number format; on the whole sheet it becomes the sheet's
    // number format and cells drop their own.
    void setNumberFormat(const std::string& format);
    // Draws a continuous line of the weight in the palette colour around the outside of the range.
    void borderAround(BorderWeight weight, int colorIndex);
    // Merges the range into one cell; `across` merges each row of it on its own instead.
    void merge(bool across = false);

private:
    bool isWholeSheet() const;

    std::shared_ptr<Worksheet> m_sheet;
    CellRect m_rect;
};

} // namespace office
