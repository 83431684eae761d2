#pragma once
// A whole query result held in memory: the column names, every row as one text per column (SQL
// NULL as the empty text) and a current row. Reading it never touches the database again.

#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

class SqliteTable {
public:
    SqliteTable() = default;
    // The current row is row 0 when there are rows, else there is none.
    SqliteTable(std::vector<std::string> names, std::vector<std::vector<std::string>> rows);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int colCount() const { return static_cast<int>(m_names.size()); }

    // Each makes a row current; false, with the current row unchanged, when there is none to go to.
    bool goFirst();
    bool goNext();

    // Null when there is no current row or no such column.
    const std::string* value(int col) const;
    // The first column whose name equals `name` ignoring ASCII letter case.
    const std::string* value(std::string_view name) const;
    // Null when the index is out of range.
    const std::string* colName(int col) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::vector<std::string>> m_rows;
    int m_current = -1;
};

} // namespace trelmo
