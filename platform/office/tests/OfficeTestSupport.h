#pragma once
// Support for the office tests: a scratch output folder named in the host's settings for the
// length of a test, with no spreadsheet application left running before or after it.

#include "shared/HostSettings.h"
#include "office/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace officetest {

class OutputFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "office-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_previousFolder = cad::HostSettings::instance().outputFolder();
        cad::HostSettings::instance().setOutputFolder(m_folder.string());
        office::Application::reset();
    }
    void TearDown() override {
        office::Application::reset();
        cad::HostSettings::instance().setOutputFolder(m_previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string file(const std::string& name) const { return (m_folder / name).string(); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::string m_previousFolder;
};

} // namespace officetest
