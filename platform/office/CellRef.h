#pragma once
// Cell addresses: 1-based row and column numbers, rectangles of cells, and their "A1" notation.

#include <optional>
#include <string>
#include <string_view>

namespace office {

// The size of a worksheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct CellRef {
    int row = 1;
    int column = 1;

    auto operator<=>(const CellRef&) const = default;
};

// A rectangle of cells, corners included; first is the top-left corner.
struct CellRect {
    CellRef first;
    CellRef last;

    int rowCount() const { return last.row - first.row + 1; }
    int columnCount() const { return last.column - first.column + 1; }
    bool contains(CellRef cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    bool intersects(const CellRect& other) const {
        return first.row <= other.last.row && other.first.row <= last.row &&
               first.column <= other.last.column && other.first.column <= last.column;
    }
    bool operator==(const CellRect&) const = default;
};

// The letters of a 1-based column number: 1 "A", 27 "AA", 16384 "XFD"; "" outside the sheet.
std::string columnLetters(int column);
// "B3" for row 3, column 2.
std::string cellName(CellRef cell);
// Reads "B3" (letters case-insensitive, "$" marks allowed); nothing when the text is not a cell
// of a worksheet.
std::optional<CellRef> parseCellName(std::string_view name);
// Reads "A1:C2" or a single cell "B3".
std::optional<CellRect> parseRectName(std::string_view name);

} // namespace office
