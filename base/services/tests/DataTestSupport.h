#pragma once
// Support for the tests of database files: prepare a file with plain SQL on a connection of its own
// (the file itself lives in a testsupport::TempFolder).

#include "services/SqliteDatabase.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace testsupport {

// Runs each statement on a connection of its own; a failure fails the test.
inline void runSql(const std::string& dbFile, std::initializer_list<std::string> statements) {
    trelmo::SqliteDatabase db;
    ASSERT_EQ(db.open(dbFile), 0);
    for (const auto& sql : statements)
        ASSERT_EQ(db.execute(sql), 0) << sql;
}

} // namespace testsupport
