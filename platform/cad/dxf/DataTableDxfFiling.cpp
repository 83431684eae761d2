// The DXF filing of data tables: column by column, the cells of a column row by row, each with
// its own type (a cell need not be of its column's type).
#include "cad/ResBufCursor.h"
#include "cad/data/DataTable.h"
#include "cad/dxf/DxfFields.h"

#include <algorithm>
#include <cstdint>

namespace cad {

namespace {

constexpr short kColumns = 90;
constexpr short kRows = 91;
constexpr short kColumnType = 92;
constexpr short kCellType = 281;
constexpr std::int64_t kMostEmptyRows = 65536;

void writeCell(DxfFiler& filer, const DataCell& cell) {
    filer.writeInt(kCellType, static_cast<int>(cell.type()));
    switch (cell.type()) {
    case DataCellType::Integer:
        filer.writeInt(93, cell.integer());
        break;
    case DataCellType::Real:
        filer.writeReal(40, cell.real());
        break;
    case DataCellType::Text:
        filer.writeItem(3, dxfEscaped(cell.text()));
        break;
    case DataCellType::Unknown:
        break;
    }
}

// The run's items one after another, each of the code expected.
class ItemCursor : public ResBufCursor {
public:
    using ResBufCursor::ResBufCursor;
    // A 16-bit item in [low, high]; false when there is none.
    bool number(short code, int low, int high, int& value) {
        const ResBuf* item = take(code);
        if (!item)
            return false;
        value = rbStorageOf(code) == RbStorage::Long ? item->resval.rlong : item->resval.rint;
        return value >= low && value <= high;
    }
    bool text(short code, std::string& value) {
        const ResBuf* item = take(code);
        if (item)
            value = item->resval.rstring ? item->resval.rstring : "";
        return item != nullptr;
    }
};

bool readCell(ItemCursor& items, DataCell& cell) {
    int type = 0;
    if (!items.number(kCellType, 0, static_cast<int>(DataCellType::Text), type))
        return false;
    switch (static_cast<DataCellType>(type)) {
    case DataCellType::Unknown:
        cell = DataCell();
        return true;
    case DataCellType::Integer:
        if (const ResBuf* item = items.take(93)) {
            cell = DataCell(static_cast<int>(item->resval.rlong));
            return true;
        }
        return false;
    case DataCellType::Real:
        if (const ResBuf* item = items.take(40)) {
            cell = DataCell(item->resval.rreal);
            return true;
        }
        return false;
    case DataCellType::Text: {
        std::string text;
        if (!items.text(3, text))
            return false;
        cell = DataCell(std::move(text));
        return true;
    }
    }
    return false;
}

} // namespace

Status DataTable::dxfOutFields(DxfFiler& filer) const {
    filer.writeSubclass("AcDbDataTable");
    filer.writeInt(kColumns, numColumns());
    filer.writeInt(kRows, numRows());
    filer.writeItem(1, dxfEscaped(m_name));
    for (int c = 0; c < numColumns(); ++c) {
        filer.writeInt(kColumnType, static_cast<int>(m_columns[c].type));
        filer.writeItem(2, dxfEscaped(m_columns[c].name));
        for (const std::vector<DataCell>& row : m_rows)
            writeCell(filer, row[c]);
    }
    return Status::Ok;
}

// The whole table is read before any of it is kept: a table whose items do not add up to its
// numbers of columns and rows is refused and left as it was.
Status DataTable::dxfInFields(DxfFiler& filer) {
    ResBufPtr run = readDxfRun(filer);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    ItemCursor items(run.get());
    const std::int64_t itemCount = rbChainLength(run.get());
    int columns = 0, rows = 0;
    std::string name;
    bool whole = items.take(dxf::kSubclass) && items.number(kColumns, 0, INT32_MAX, columns) &&
                 items.number(kRows, 0, INT32_MAX, rows) && items.text(1, name) &&
                 // Every cell takes an item at least: numbers the run cannot hold are refused before
                 // anything is made for them (rows of no columns hold nothing but their number).
                 std::int64_t(columns) * (std::int64_t(rows) + 2) <= itemCount &&
                 rows <= std::max<std::int64_t>(itemCount, kMostEmptyRows);
    std::vector<Column> readColumns(whole ? columns : 0);
    std::vector<std::vector<DataCell>> readRows(whole ? rows : 0, std::vector<DataCell>(whole ? columns : 0));
    for (int c = 0; whole && c < columns; ++c) {
        int type = 0;
        whole = items.number(kColumnType, 0, static_cast<int>(DataCellType::Text), type) &&
                items.text(2, readColumns[c].name);
        readColumns[c].type = static_cast<DataCellType>(type);
        for (int r = 0; whole && r < rows; ++r)
            whole = readCell(items, readRows[r][c]);
    }
    if (!whole) {
        filer.setError(DxfStatus::InvalidValue,
                       "DATATABLE " + tableName() + ": its items do not make a table");
        return Status::FilerError;
    }
    m_name = std::move(name);
    m_columns = std::move(readColumns);
    m_rows = std::move(readRows);
    return Status::Ok;
}

} // namespace cad
