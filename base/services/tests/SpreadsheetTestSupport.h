#pragma once
// Support for the spreadsheet tests: a scratch output folder named in the host's settings, no
// spreadsheet application running, no message box on record and no input waiting, before and
// after each test.

#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "office/Application.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace spreadsheettest {

class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "spreadsheets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_previousFolder = cad::HostSettings::instance().outputFolder();
        cad::HostSettings::instance().setOutputFolder(m_folder.string());
        reset();
    }
    void TearDown() override {
        reset();
        cad::HostSettings::instance().setOutputFolder(m_previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string file(const std::string& name) const { return (m_folder / name).string(); }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const auto& box : ui::shownMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

private:
    static void reset() {
        office::Application::reset();
        ui::clearShownMessageBoxes();
        cad::InputQueue::instance().clear();
    }

    std::filesystem::path m_folder;
    std::string m_previousFolder;
};

} // namespace spreadsheettest
