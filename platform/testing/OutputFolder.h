#pragma once
// A scratch output folder named in the host's settings for the length of a test, with no
// spreadsheet or word-processor application left running before or after it.

#include "TempFolder.h"

#include "office/Application.h"
#include "shared/HostSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class OutputFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The output folder (without a final "/") and a file of it.
    const std::string& folder() const { return m_folder.path(); }
    std::string file(const std::string& name) const { return m_folder.file(name); }

private:
    TempFolder m_folder;
    std::string m_previousFolder;
};

} // namespace testsupport
