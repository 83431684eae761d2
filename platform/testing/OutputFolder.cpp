/*
 * For each test, points the host's output folder at the fixture's scratch folder and restores the
 * earlier folder afterwards, resetting both office applications on either side.
 */
#include "OutputFolder.h"

#include "office/WordApplication.h"

namespace testsupport {

void OutputFolderTest::SetUp() {
    m_previousFolder = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(m_folder.path());
    office::Application::reset();
    office::WordApplication::reset();
}

void OutputFolderTest::TearDown() {
    office::Application::reset();
    office::WordApplication::reset();
    shared::HostSettings::instance().setOutputFolder(m_previousFolder);
}

} // namespace testsupport
