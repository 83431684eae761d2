/*
 * Wraps SqliteDatabase; tablesSchema reshapes sqlite_schema rows into TABLE_NAME and TABLE_TYPE
 * columns.
 */
#include "services/DataConnection.h"

#include <sqlite3.h>

namespace trelmo {

bool DataConnection::open(const std::string& databasePath) {
    return m_db.open(databasePath) == SQLITE_OK;
}

void DataConnection::close() {
    m_db.close();
}

bool DataConnection::isOpen() const {
    return m_db.isOpen();
}

bool DataConnection::tablesSchema(SqliteTable& schema) {
    // The ESCAPE makes "_" literal, so only names starting "sqlite_" count as system tables.
    schema = m_db.query("SELECT name AS TABLE_NAME, CASE"
                        " WHEN name LIKE 'sqlite\\_%' ESCAPE '\\' THEN 'SYSTEM TABLE'"
                        " WHEN type = 'view' THEN 'VIEW' ELSE 'TABLE' END AS TABLE_TYPE"
                        " FROM sqlite_schema WHERE type IN ('table', 'view') ORDER BY rowid");
    return m_db.isOpen() && m_db.lastError() == SQLITE_OK;
}

} // namespace trelmo
