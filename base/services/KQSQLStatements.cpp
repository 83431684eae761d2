/*
 * Builds the KQSQL statement texts by concatenation, with every table and column name passed
 * through SqliteDatabase::quoteIdentifier.
 */
#include "services/KQSQLStatements.h"

#include "services/SqliteDatabase.h"

namespace KQSQL::statements {
namespace {

std::string quoted(const std::string& name) {
    return trelmo::SqliteDatabase::quoteIdentifier(name);
}

} // namespace

std::string createTable(const std::string& table, const cad::StringArray& columns) {
    std::string sql = "CREATE TABLE " + quoted(table) + " (";
    for (size_t i = 0; i < columns.size(); ++i)
        sql += (i ? "," : "") + quoted(columns[i]) + " varchar(255)";
    return sql + ")";
}

std::string dropTable(const std::string& table) {
    return "DROP TABLE " + quoted(table);
}

std::string dropTableIfExists(const std::string& table) {
    return "DROP TABLE IF EXISTS " + quoted(table);
}

std::string deleteRows(const std::string& table) {
    return "DELETE FROM " + quoted(table);
}

std::string tableInfo(const std::string& table) {
    return "PRAGMA table_info(" + quoted(table) + ")";
}

std::string insertRow(const std::string& table, const cad::StringArray& columns) {
    std::string names, parameters;
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? "," : "") + quoted(columns[i]);
        // For 3 columns this gives "?,?,?", matching the three quoted names.
        parameters += i ? ",?" : "?";
    }
    return "INSERT INTO " + quoted(table) + " (" + names + ") VALUES (" + parameters + ")";
}

} // namespace KQSQL::statements
