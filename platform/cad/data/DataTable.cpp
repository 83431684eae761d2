/*
 * DataTable editing and field exchange. Every mutator first checks that the object is open for
 * write. appendColumn and appendRow together keep each row at one cell per column, but cell types
 * are checked only when a row is appended with validation. fields() passes the name, the column
 * list and then the rows through the same FieldVisitor whether it reads or writes. A column whose
 * type number is out of range, or a row whose cell count differs from the column count, rejects
 * the record.
 */
#include "cad/data/DataTable.h"

#include "cad/FieldVisitor.h"

#include <cstdint>

namespace cad {

CAD_RX_DEFINE(DataTable, DbObject, "DATATABLE")

namespace {

// The layout of the fields declared below. A file from a later layout is kept as it is (a
// placeholder) rather than misread.
constexpr std::int16_t kFormat = 1;

// Accepts the type numbers 0 to 3, Unknown through Text.
bool isKnownType(std::int16_t type) {
    return type >= static_cast<std::int16_t>(DataCellType::Unknown) &&
           type <= static_cast<std::int16_t>(DataCellType::Text);
}

// The zero value of a column's type, put into existing rows by appendColumn; an Unknown column
// gets a cell with no value.
DataCell emptyCellOf(DataCellType type) {
    switch (type) {
    case DataCellType::Integer:
        return DataCell(0);
    case DataCellType::Real:
        return DataCell(0.0);
    case DataCellType::Text:
        return DataCell(std::string());
    case DataCellType::Unknown:
        break;
    }
    return DataCell();
}

// A cell as its type and a value of that type.
void cellFields(FieldVisitor& visitor, DataCell& cell) {
    // The type goes through the visitor by reference, so when reading, the switch below acts on
    // the number read from the file, not on the cell's current type.
    auto type = static_cast<std::int16_t>(cell.type());
    visitor.int16(281, type);
    // Only a visitor that sets fields rebuilds the cell from the value it has just read.
    const bool sets = visitor.setsFields();
    switch (static_cast<DataCellType>(type)) {
    case DataCellType::Unknown:
        if (sets)
            cell = DataCell();
        return;
    case DataCellType::Integer: {
        std::int32_t value = cell.integer();
        visitor.int32(93, value);
        if (sets)
            cell = DataCell(static_cast<int>(value));
        return;
    }
    case DataCellType::Real: {
        double value = cell.real();
        visitor.real(40, value);
        if (sets)
            cell = DataCell(value);
        return;
    }
    case DataCellType::Text: {
        std::string value = cell.text();
        visitor.text(3, value);
        if (sets)
            cell = DataCell(std::move(value));
        return;
    }
    }
    // Reached only for a type number outside 0 to 3 (for example 7), which none of the cases
    // match.
    visitor.reject();
}

} // namespace

Status DataTable::setTableName(std::string name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_name = std::move(name);
    return Status::Ok;
}

std::string DataTable::columnName(int column) const {
    // An out-of-range index gives an empty name rather than failing.
    return column >= 0 && column < numColumns() ? m_columns[column].name : std::string();
}

DataCellType DataTable::columnType(int column) const {
    return column >= 0 && column < numColumns() ? m_columns[column].type : DataCellType::Unknown;
}

Status DataTable::appendColumn(DataCellType type, const std::string& name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_columns.push_back({name, type});
    for (std::vector<DataCell>& row : m_rows)
        row.push_back(emptyCellOf(type));
    return Status::Ok;
}

Status DataTable::appendRow(const std::vector<DataCell>& row, bool validate) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // A row of any other length is refused, so every row keeps one cell per column.
    if (row.size() != m_columns.size())
        return Status::InvalidInput;
    // Without validation a row passes with any cell types, for example a text cell in a Real
    // column.
    if (validate)
        for (std::size_t c = 0; c < row.size(); ++c)
            if (row[c].type() != m_columns[c].type)
                return Status::InvalidInput;
    m_rows.push_back(row);
    return Status::Ok;
}

Status DataTable::removeRowAt(int row) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (row < 0 || row >= numRows())
        return Status::InvalidIndex;
    // Later rows move up by one index.
    m_rows.erase(m_rows.begin() + row);
    return Status::Ok;
}

Status DataTable::getCellAt(int row, int column, DataCell& cell) const {
    if (row < 0 || row >= numRows() || column < 0 || column >= numColumns())
        return Status::InvalidIndex;
    cell = m_rows[row][column];
    return Status::Ok;
}

void DataTable::fields(FieldVisitor& visitor) {
    // The layout number goes first, ahead of every other field.
    visitor.format(kFormat);
    visitor.subclass("AcDbDataTable");
    visitor.text(1, m_name);
    fieldGroup(visitor, m_columns, [&visitor](Column& column) {
        visitor.text(2, column.name);
        auto type = static_cast<std::int16_t>(column.type);
        visitor.int16(280, type);
        // The raw number is tested before it is cast back, so an unknown type is never stored as a
        // DataCellType without a reject.
        if (!isKnownType(type))
            visitor.reject();
        column.type = static_cast<DataCellType>(type);
    });
    fieldGroup(visitor, m_rows, [this, &visitor](std::vector<DataCell>& row) {
        fieldGroup(visitor, row, [&visitor](DataCell& cell) { cellFields(visitor, cell); });
        // The columns group has already been visited, so a row read from a file is measured
        // against the columns read just before it.
        if (row.size() != m_columns.size())
            visitor.reject();
    });
}

} // namespace cad
