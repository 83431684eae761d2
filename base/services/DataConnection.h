#pragma once
// A database connection for the system's schema queries, over an SQLite database file. The tables
// schema lists every table and view with the kind a database provider reports: "TABLE" for an
// ordinary table, "VIEW" for a view and "SYSTEM TABLE" for SQLite's own tables.

#include "services/SqliteDatabase.h"
#include "services/SqliteTable.h"

#include <string>

namespace trelmo {

class DataConnection {
public:
    // Closes any open connection first. False when the file cannot be opened.
    bool open(const std::string& databasePath);
    void close();
    bool isOpen() const;

    // One row per table with the columns TABLE_NAME and TABLE_TYPE, in the order the tables were
    // created. False, with an empty result, when the connection is not open or the query fails.
    bool tablesSchema(SqliteTable& schema);

private:
    SqliteDatabase m_db;
};

} // namespace trelmo
