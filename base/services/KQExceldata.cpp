/*
 * Loads one sheet through CExcelReader into KQExceldata. The reader's 1-based cells are scanned
 * once along the first row and once down the first column, and the 0-based positions of the
 * non-empty ones are kept. Every kept row is then read across every kept column into the flat
 * values vector. Lookups by name resolve the index with indexOf and end in the index form of
 * GetData, the only one that checks bounds. loadSheets opens the file once and builds each sheet
 * from the same reader.
 */
#include "services/KQExceldata.h"

#include "services/CExcelReader.h"
#include "services/WhiteSpace.h"

#include <algorithm>

namespace {

// Linear search where the first match wins, so a repeated name only ever finds its first row or
// column.
int indexOf(const cad::StringArray& names, const std::string& name) {
    const auto it = std::ranges::find(names, name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

} // namespace

KQExceldata::KQExceldata(const std::string& path, const std::string& sheetName)
    : KQExceldata(trelmo::services::loadSheets(path, {sheetName}).front()) {}

KQExceldata::KQExceldata(CExcelReader& reader, const std::string& sheetName) {
    if (!reader.SelectSheet(sheetName))
        return;

    std::vector<int> columns;
    // The corner cell (1,1) is read by both scans, so when it is not empty it names column 0 and
    // row 0 alike, and the header row and header column then appear among the values.
    for (int c = 1; c <= reader.ColCount(); ++c) {
        std::string name = trelmo::services::trimmed(reader.CellText(1, c));
        if (name.empty())
            continue;
        colnames.push_back(std::move(name));
        // Stored 0-based; the read below adds the 1 back.
        columns.push_back(c - 1);
    }
    std::vector<int> rows;
    for (int r = 1; r <= reader.RowCount(); ++r) {
        std::string name = trelmo::services::trimmed(reader.CellText(r, 1));
        if (name.empty())
            continue;
        rownames.push_back(std::move(name));
        rows.push_back(r - 1);
    }
    // Row-major order: named row i, named column j sits at i * colcount + j. For example, with 3
    // named columns, row 2 column 1 is values[7].
    for (int row : rows)
        for (int column : columns)
            values.push_back(trelmo::services::trimmed(reader.CellText(row + 1, column + 1)));
    rowcount = static_cast<int>(rownames.size());
    colcount = static_cast<int>(colnames.size());
}

int KQExceldata::GetColnameid(const std::string& name) const {
    return indexOf(colnames, name);
}

int KQExceldata::GetRownameid(const std::string& name) const {
    return indexOf(rownames, name);
}

std::string KQExceldata::GetData(int row, int column) const {
    // Computed in long long so that row times colcount cannot overflow int before the range check;
    // a negative product fails that check.
    const long long index = static_cast<long long>(row) * colcount + column;
    if (index < 0 || index >= static_cast<long long>(values.size()))
        return {};
    return values[static_cast<std::size_t>(index)];
}

std::string KQExceldata::GetData(int row, const std::string& column) const {
    const int c = GetColnameid(column);
    return c < 0 ? std::string() : GetData(row, c);
}

std::string KQExceldata::GetData(const std::string& row, int column) const {
    const int r = GetRownameid(row);
    return r < 0 ? std::string() : GetData(r, column);
}

std::string KQExceldata::GetData(const std::string& row, const std::string& column) const {
    const int r = GetRownameid(row);
    const int c = GetColnameid(column);
    return r < 0 || c < 0 ? std::string() : GetData(r, c);
}

namespace trelmo::services {

std::vector<KQExceldata> loadSheets(const std::string& path, const cad::StringArray& sheetNames) {
    // A file that is not there is opened all the same: the reader's message names it.
    CExcelReader reader;
    reader.Open(path);
    std::vector<KQExceldata> sheets;
    for (const std::string& name : sheetNames)
        sheets.emplace_back(reader, name);
    return sheets;
}

} // namespace trelmo::services
