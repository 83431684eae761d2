#pragma once
// One connection to an SQLite database file. Statements built from values take the values as bound
// parameters; texts go in and come out as UTF-8, which is also the host's code page here, so no
// conversion stands between a caller's texts and the file's.

#include "services/SqliteTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace trelmo {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Closes any connection held, then opens the file, creating it when it does not exist. The path
    // is resolved as every project file's is: '\' separates, and names match in any letter case. A
    // file that may not be written (os::mayWriteFile) opens for reading only.
    // SQLITE_OK (0) or SQLite's result code, which lastError() keeps as well.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    int lastError() const { return m_lastError; }

    // Runs one statement to its end with `values` bound to its parameters in order. SQLITE_OK or
    // SQLite's result code (SQLITE_ERROR when no database is open).
    int execute(std::string_view sql, const std::vector<std::string>& values = {});
    // Prepares one statement once and runs it for each row, the row's texts bound to its parameters.
    // Stops at the first failing row and returns its result code.
    int executeRows(std::string_view sql, const std::vector<std::vector<std::string>>& rows);
    // Runs every statement of `sql` and gathers their rows into one whole result. A result without
    // rows has no columns either; a failed statement, or no open database, gives an empty result.
    SqliteTable query(std::string_view sql);

    // Runs `work` inside one write transaction: committed when `work` returns SQLITE_OK, rolled back
    // otherwise, so either all of its changes are kept or none. Returns the first failure.
    int transaction(const std::function<int()>& work);

    // The name as an SQL identifier in double quotes, embedded quotes doubled.
    static std::string quoteIdentifier(std::string_view name);
    // The text as an SQL string literal in single quotes, embedded quotes doubled.
    static std::string quoteLiteral(std::string_view text);

private:
    int remember(int result);

    sqlite3* m_db = nullptr;
    int m_lastError = 0;
};

} // namespace trelmo
