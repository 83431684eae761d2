#pragma once
// The statements KQSQL builds from names: every table and column name goes in as a quoted
// identifier, and values are left to bound parameters.

#include "cad/Vocabulary.h"

#include <string>

namespace KQSQL::statements {

// Every column a varchar(255).
std::string createTable(const std::string& table, const cad::StringArray& columns);
std::string dropTable(const std::string& table);
std::string dropTableIfExists(const std::string& table);
std::string deleteRows(const std::string& table);
std::string tableInfo(const std::string& table);
// One parameter per column.
std::string insertRow(const std::string& table, const cad::StringArray& columns);

} // namespace KQSQL::statements
