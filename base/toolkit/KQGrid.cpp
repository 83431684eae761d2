/*
 * Keeps a table as rows of texts, with the row and column counts held apart from the rows
 * themselves. Each typed setter writes its value as text and funnels into the string SetData, and
 * each typed getter reads through the string GetData, which goes through cell. A row appended by
 * AddRow(row) may be shorter or longer than the column count, so every access checks both the
 * counts and the row's own length.
 */
#include "toolkit/KQGrid.h"

#include "os/NumberText.h"
#include "toolkit/KQT.h"

#include <algorithm>

namespace {
// The grid writes reals with this many decimals when given a count it does not take.
constexpr int kDefaultDecimals = 6;
// A count of 0 to 5 is used as given; for example, 7 or -1 writes the real with six decimals.
constexpr int kMostChosenDecimals = 5;
} // namespace

KQGrid::KQGrid(int rows, int cols) {
    SetNum(rows, cols);
}

void KQGrid::SetNum(int rows, int cols) {
    m_rows = std::max(rows, 0);
    m_cols = std::max(cols, 0);
    // assign replaces every row, so earlier contents are lost even when the counts stay the same.
    m_cells.assign(static_cast<std::size_t>(m_rows),
                   std::vector<std::string>(static_cast<std::size_t>(m_cols)));
}

void KQGrid::clear() {
    SetNum(0, 0);
}

void KQGrid::AddRow() {
    // The row count is kept by hand and must follow every change to m_cells.
    m_cells.emplace_back(static_cast<std::size_t>(m_cols));
    ++m_rows;
}

void KQGrid::AddRow(std::vector<std::string>& row) {
    m_cells.push_back(row);
    ++m_rows;
}

void KQGrid::AddCol() {
    // Every row gets one more text whatever its length, so a row shorter or longer than the column
    // count keeps its difference.
    for (std::vector<std::string>& row : m_cells)
        row.emplace_back();
    ++m_cols;
}

void KQGrid::SetData(int row, int col, const std::string& text) {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    // A row appended shorter than the grid grows to take the cell.
    std::vector<std::string>& cells = m_cells[static_cast<std::size_t>(row)];
    if (cells.size() <= static_cast<std::size_t>(col))
        cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = text;
}

void KQGrid::SetData(int row, int col, const char* text) {
    SetData(row, col, std::string(text ? text : ""));
}

void KQGrid::SetData(int row, int col, int value) {
    SetData(row, col, KQT::int2str(value));
}

void KQGrid::SetData(int row, int col, double value, int decimals) {
    const bool chosen = decimals >= 0 && decimals <= kMostChosenDecimals;
    SetData(row, col, KQT::double2str(value, chosen ? decimals : kDefaultDecimals));
}

void KQGrid::SetData(int row, int col, bool value) {
    SetData(row, col, KQT::bool2str(value));
}

const std::string* KQGrid::cell(int row, int col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return nullptr;
    const std::vector<std::string>& cells = m_cells[static_cast<std::size_t>(row)];
    // A short row's missing cells give null here, so GetData returns the empty text for them.
    return static_cast<std::size_t>(col) < cells.size() ? &cells[static_cast<std::size_t>(col)] : nullptr;
}

std::string KQGrid::GetData(int row, int col) const {
    const std::string* text = cell(row, col);
    return text ? *text : std::string();
}

void KQGrid::GetData(int row, int col, std::string& text) const {
    text = GetData(row, col);
}

void KQGrid::GetData(int row, int col, int& value) const {
    value = os::parseInt(GetData(row, col));
}

void KQGrid::GetData(int row, int col, double& value) const {
    value = os::parseDouble(GetData(row, col));
}

void KQGrid::GetData(int row, int col, bool& value) const {
    // Any text but exactly "1" reads as false, unlike FieldForm<bool>, where any non-zero number
    // reads as set.
    value = GetData(row, col) == "1";
}

std::vector<std::string> KQGrid::GetRowData(int row) const {
    if (row < 0 || row >= m_rows)
        return {};
    return m_cells[static_cast<std::size_t>(row)];
}
