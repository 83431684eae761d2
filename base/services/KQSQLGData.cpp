/*
 * Implements GData over SqliteTable. The constructor runs the query on a connection held by a
 * shared_ptr and copies the column names once. The cursor and value readers pass straight to the
 * table, turning a missing value into "" and then, for the integer forms, into a number.
 */
#include "services/KQSQL.h"

#include "services/SqliteDatabase.h"

#include "os/NumberText.h"

namespace KQSQL {
namespace {

std::string textOrEmpty(const std::string* text) {
    // Null covers a missing column, no current row and SQL NULL alike.
    return text ? *text : std::string();
}

} // namespace

GData::GData(const std::string& path, const std::string& sql)
    : m_db(std::make_shared<trelmo::SqliteDatabase>()) {
    // A file that cannot be opened needs no check of its own: the query on it gives the empty result.
    m_db->open(path);
    // The whole result is held in m_table.
    m_table = m_db->query(sql);
    for (int col = 0; col < m_table.colCount(); ++col)
        m_colNames.push_back(*m_table.colName(col));
}

bool GData::First() {
    return m_table.goFirst();
}

bool GData::Next() {
    return m_table.goNext();
}

int GData::GetRowCount() const {
    return m_table.rowCount();
}

int GData::GetColCount() const {
    return m_table.colCount();
}

std::string GData::GetCollect(int col) const {
    return textOrEmpty(m_table.value(col));
}

std::string GData::GetCollect(const std::string& name) const {
    return textOrEmpty(m_table.value(name));
}

void GData::GetCollect(int col, std::string& value) const {
    value = GetCollect(col);
}

void GData::GetCollect(const std::string& name, std::string& value) const {
    value = GetCollect(name);
}

int GData::GetCollectint(int col) const {
    // A missing value arrives as "", which os::parseInt turns into 0.
    return os::parseInt(GetCollect(col));
}

int GData::GetCollectint(const std::string& name) const {
    return os::parseInt(GetCollect(name));
}

std::string GData::GetColName(int col) const {
    return col >= 0 && col < static_cast<int>(m_colNames.size()) ? m_colNames[col] : std::string();
}

void GData::GetColName(int col, std::string& name) const {
    name = GetColName(col);
}

} // namespace KQSQL
