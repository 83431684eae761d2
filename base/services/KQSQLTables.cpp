/*
 * CreatTable and delTabledata each open their own connection in runOnce and run a single statement
 * on it.
 */
#include "services/KQSQL.h"

#include "services/KQSQLStatements.h"
#include "services/SqliteDatabase.h"

#include <sqlite3.h>

namespace KQSQL {
namespace {

bool runOnce(const std::string& path, const std::string& sql) {
    trelmo::SqliteDatabase db;
    // A failed open short-circuits, so the statement is not tried.
    return db.open(path) == SQLITE_OK && db.execute(sql) == SQLITE_OK;
}

} // namespace

bool CreatTable(const std::string& path, const std::string& table, const cad::StringArray& columns) {
    return runOnce(path, statements::createTable(table, columns));
}

bool delTabledata(const std::string& path, const std::string& table) {
    return runOnce(path, statements::dropTable(table));
}

} // namespace KQSQL
