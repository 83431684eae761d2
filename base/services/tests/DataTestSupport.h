#pragma once
// Support for the data tests: a scratch folder that goes away with the test, and a way to prepare
// database files with plain SQL on a connection of their own.

#include "services/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace datatest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "services-data-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Runs each statement on a connection of its own; a failure fails the test.
inline void runSql(const std::string& dbFile, std::initializer_list<std::string> statements) {
    trelmo::SqliteDatabase db;
    ASSERT_EQ(db.open(dbFile), 0);
    for (const auto& sql : statements)
        ASSERT_EQ(db.execute(sql), 0) << sql;
}

} // namespace datatest
