/*
 * Holds a query's names and rows and walks them with an index, where -1 means no current row. Each
 * accessor checks that index and the column range, and returns null rather than read outside them.
 */
#include "services/SqliteTable.h"

#include "os/Paths.h"

namespace trelmo {

SqliteTable::SqliteTable(std::vector<std::string> names, std::vector<std::vector<std::string>> rows)
    : m_names(std::move(names)), m_rows(std::move(rows)), m_current(m_rows.empty() ? -1 : 0) {}

bool SqliteTable::goFirst() {
    if (m_rows.empty())
        return false;
    m_current = 0;
    return true;
}

bool SqliteTable::goNext() {
    // At the last row this returns false and stays there: with 2 rows it moves from 0 to 1, then
    // stops.
    if (m_current < 0 || m_current + 1 >= rowCount())
        return false;
    ++m_current;
    return true;
}

const std::string* SqliteTable::value(int col) const {
    if (m_current < 0 || col < 0 || col >= colCount())
        return nullptr;
    return &m_rows[m_current][col];
}

const std::string* SqliteTable::value(std::string_view name) const {
    // A linear search, so with duplicate names the leftmost column wins.
    for (int col = 0; col < colCount(); ++col) {
        if (os::equalsIgnoringCase(m_names[col], name))
            return value(col);
    }
    return nullptr;
}

const std::string* SqliteTable::colName(int col) const {
    return col >= 0 && col < colCount() ? &m_names[col] : nullptr;
}

} // namespace trelmo
