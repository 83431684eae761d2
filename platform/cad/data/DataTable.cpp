#include "cad/data/DataTable.h"

#include <cstdint>

namespace cad {

CAD_RX_DEFINE(DataTable, DbObject, "DATATABLE")

namespace {

// The layout of the fields below. A file from a later layout is kept as it is (a placeholder)
// rather than misread.
constexpr std::int16_t kFormat = 1;

bool isKnownType(std::int16_t type) {
    return type >= static_cast<std::int16_t>(DataCellType::Unknown) &&
           type <= static_cast<std::int16_t>(DataCellType::Text);
}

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

void writeCell(DwgFiler& filer, const DataCell& cell) {
    filer.writeInt16(static_cast<std::int16_t>(cell.type()));
    switch (cell.type()) {
    case DataCellType::Integer:
        filer.writeInt32(cell.integer());
        break;
    case DataCellType::Real:
        filer.writeDouble(cell.real());
        break;
    case DataCellType::Text:
        filer.writeString(cell.text());
        break;
    case DataCellType::Unknown:
        break;
    }
}

Status readCell(DwgFiler& filer, DataCell& cell) {
    std::int16_t type = 0;
    if (filer.readInt16(type) != Status::Ok)
        return filer.status();
    switch (static_cast<DataCellType>(type)) {
    case DataCellType::Unknown:
        cell = DataCell();
        break;
    case DataCellType::Integer: {
        std::int32_t value = 0;
        filer.readInt32(value);
        cell = DataCell(static_cast<int>(value));
        break;
    }
    case DataCellType::Real: {
        double value = 0;
        filer.readDouble(value);
        cell = DataCell(value);
        break;
    }
    case DataCellType::Text: {
        std::string value;
        filer.readString(value);
        cell = DataCell(std::move(value));
        break;
    }
    default:
        filer.setError(Status::FilerError);
    }
    return filer.status();
}

} // namespace

Status DataTable::setTableName(std::string name) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    m_name = std::move(name);
    return Status::Ok;
}

std::string DataTable::columnName(int column) const {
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
    if (row.size() != m_columns.size())
        return Status::InvalidInput;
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
    m_rows.erase(m_rows.begin() + row);
    return Status::Ok;
}

Status DataTable::getCellAt(int row, int column, DataCell& cell) const {
    if (row < 0 || row >= numRows() || column < 0 || column >= numColumns())
        return Status::InvalidIndex;
    cell = m_rows[row][column];
    return Status::Ok;
}

Status DataTable::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    filer.writeInt16(kFormat);
    filer.writeString(m_name);
    filer.writeUInt32(static_cast<std::uint32_t>(m_columns.size()));
    for (const Column& column : m_columns) {
        filer.writeString(column.name);
        filer.writeInt16(static_cast<std::int16_t>(column.type));
    }
    filer.writeUInt32(static_cast<std::uint32_t>(m_rows.size()));
    for (const std::vector<DataCell>& row : m_rows) {
        // Each row carries its cell count, so even rows without cells take room in the file.
        filer.writeUInt32(static_cast<std::uint32_t>(row.size()));
        for (const DataCell& cell : row)
            writeCell(filer, cell);
    }
    return filer.status();
}

Status DataTable::dwgInFields(DwgFiler& filer) {
    if (DbObject::dwgInFields(filer) != Status::Ok)
        return filer.status();
    std::int16_t format = 0;
    if (Status status = readFormatNumber(filer, kFormat, format); status != Status::Ok)
        return status;
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<DataCell>> rows;
    filer.readString(name);
    // Counts come from the file: every loop stops at the first failed read rather than trust them.
    std::uint32_t count = 0;
    filer.readUInt32(count);
    for (std::uint32_t i = 0; i < count && filer.status() == Status::Ok; ++i) {
        Column column{{}, DataCellType::Unknown};
        std::int16_t type = 0;
        filer.readString(column.name);
        if (filer.readInt16(type) == Status::Ok && !isKnownType(type))
            filer.setError(Status::FilerError);
        column.type = static_cast<DataCellType>(type);
        columns.push_back(std::move(column));
    }
    filer.readUInt32(count);
    for (std::uint32_t r = 0; r < count && filer.status() == Status::Ok; ++r) {
        std::uint32_t cells = 0;
        if (filer.readUInt32(cells) == Status::Ok && cells != columns.size())
            filer.setError(Status::FilerError);
        std::vector<DataCell> row(filer.status() == Status::Ok ? columns.size() : 0);
        for (DataCell& cell : row)
            if (readCell(filer, cell) != Status::Ok)
                break;
        rows.push_back(std::move(row));
    }
    if (filer.status() != Status::Ok)
        return filer.status();
    m_name = std::move(name);
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    return Status::Ok;
}

} // namespace cad
