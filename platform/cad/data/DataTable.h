#pragma once
// Data tables: a named table of typed cells kept in the drawing, with named and typed columns and
// rows appended and removed in order. Every row holds one cell per column.

#include "cad/DbObject.h"
#include "cad/data/DataCell.h"

#include <string>
#include <vector>

namespace cad {

class DataTable : public DbObject {
    CAD_RX_DECLARE(DataTable)
public:
    const std::string& tableName() const { return m_name; }
    Status setTableName(std::string name);

    int numColumns() const { return static_cast<int>(m_columns.size()); }
    int numRows() const { return static_cast<int>(m_rows.size()); }
    // The column's name and type; empty and Unknown outside the table.
    std::string columnName(int column) const;
    DataCellType columnType(int column) const;

    // Appends a column; rows already there get an empty cell of the column's type.
    Status appendColumn(DataCellType type, const std::string& name);
    // Appends a row of one cell per column (InvalidInput otherwise); with validation every cell
    // must also be of its column's type.
    Status appendRow(const std::vector<DataCell>& row, bool validate);
    Status removeRowAt(int row);
    // InvalidIndex outside the table.
    Status getCellAt(int row, int column, DataCell& cell) const;

    // The name, the columns and the rows, each row a repeating group of typed cells; a column of
    // an unknown type or a row of another number of cells than there are columns is refused.
    void fields(FieldVisitor& visitor) override;
    // In a DXF file: the numbers of columns (90) and rows (91), the name, then each column's type
    // (92), name and cells, a cell as its type (281) and value, so rows keep their bounds.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

private:
    struct Column {
        std::string name;
        DataCellType type = DataCellType::Unknown;
    };
    std::string m_name;
    std::vector<Column> m_columns;
    std::vector<std::vector<DataCell>> m_rows;
};

} // namespace cad
