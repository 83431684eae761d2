#pragma once
// Helpers the data-table and group tests share: class registration, entities, tables and groups.

#include "cad/Database.h"
#include "cad/data/DataCell.h"

#include <string>
#include <vector>

namespace testsupport {

// Registers the data classes once for the test program (drawing files name them).
void registerClasses();

// A line in model space.
cad::ObjectId addLine(cad::Database& db, double x);

// A data table kept in the named-object dictionary under a name of its own; rows are not
// validated against the column types.
cad::ObjectId addTable(cad::Database& db, const std::string& entry, const std::string& tableName,
                       const std::vector<std::pair<cad::DataCellType, std::string>>& columns,
                       const std::vector<std::vector<cad::DataCell>>& rows);

// A group of the entities in the group dictionary under the name ("*A" for an anonymous one).
cad::ObjectId addGroup(cad::Database& db, const std::string& name,
                       const std::vector<cad::ObjectId>& entities);

// Opens the object for write, erases it and closes it again.
void eraseObject(cad::ObjectId id);

} // namespace testsupport
