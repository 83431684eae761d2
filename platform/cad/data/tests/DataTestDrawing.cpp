/*
 * Helpers for building test drawings: class registration, lines, tables under a named-object
 * dictionary entry, groups in the group dictionary, and erasing.
 */
#include "DataTestDrawing.h"

#include "testing/Drawing.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataClasses.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

namespace testsupport {

using namespace cad;

void registerClasses() {
    // ASSERT_EQ in a void function stops only this helper, not the test.
    ASSERT_EQ(registerDataClasses(), Status::Ok);
}

ObjectId addLine(Database& db, double x) {
    // A vertical unit line at x, so each x gives its own line.
    return addEntity(db, new Line({x, 0, 0}, {x, 1, 0}));
}

ObjectId addTable(Database& db, const std::string& entry, const std::string& tableName,
                  const std::vector<std::pair<DataCellType, std::string>>& columns,
                  const std::vector<std::vector<DataCell>>& rows) {
    // The table is built before it enters the database, and is handed to the dictionary by setAt.
    auto* table = new DataTable;
    table->setTableName(tableName);
    for (const auto& [type, name] : columns)
        EXPECT_EQ(table->appendColumn(type, name), Status::Ok);
    for (const auto& row : rows)
        EXPECT_EQ(table->appendRow(row, false), Status::Ok);
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
    ObjectId id;
    EXPECT_EQ(named->setAt(entry, table, id), Status::Ok);
    // Closed after setAt, once the dictionary holds it.
    table->close();
    return id;
}

ObjectId addGroup(Database& db, const std::string& name, const std::vector<ObjectId>& entities) {
    ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
    auto* group = new Group;
    ObjectId id;
    // The group is added before its members, so each append follows its member at once.
    EXPECT_EQ(cad::addGroup(*groups, name, group, id), Status::Ok);
    for (ObjectId entity : entities)
        EXPECT_EQ(group->append(entity), Status::Ok);
    group->close();
    return id;
}

void eraseObject(ObjectId id) {
    ObjectPtr<DbObject> object(id, OpenMode::ForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Status::Ok);
}

} // namespace testsupport
