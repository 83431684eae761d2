#pragma once
// Support for the spreadsheet tests: a scratch output folder named in the host's settings, no
// spreadsheet application running, no message box on record and no input waiting, before and
// after each test.

#include "testing/OutputFolder.h"

#include "shared/InputQueue.h"
#include "ui/MessageBox.h"

#include <string>
#include <vector>

namespace testsupport {

class SpreadsheetTest : public OutputFolderTest {
protected:
    void SetUp() override {
        OutputFolderTest::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        OutputFolderTest::TearDown();
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const auto& box : ui::shownMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

private:
    static void reset() {
        ui::clearShownMessageBoxes();
        shared::InputQueue::instance().clear();
    }
};

} // namespace testsupport
