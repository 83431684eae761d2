#include "OutputFolder.h"

namespace testsupport {

void OutputFolderTest::SetUp() {
    m_previousFolder = cad::HostSettings::instance().outputFolder();
    cad::HostSettings::instance().setOutputFolder(m_folder.path());
    office::Application::reset();
}

void OutputFolderTest::TearDown() {
    office::Application::reset();
    cad::HostSettings::instance().setOutputFolder(m_previousFolder);
}

} // namespace testsupport
