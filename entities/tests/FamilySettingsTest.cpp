// The entity families' settings in the project's small-settings file.

#include "entities/FamilySettings.h"

#include "ScratchInstallation.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A scratch installation whose pointer names a project folder below the application folder.
class FamilySettings : public ::testing::Test, protected testsupport::ScratchInstallation {};

// The pointer names Projects/Demo, so the settings go to KORVA.ini in that folder.
TEST_F(FamilySettings, GoToTheProjectSettingsFileWithDefaultsWrittenBack) {
    std::filesystem::create_directories(root.file("Projects/Demo"));
    testsupport::writeBytes(root.file("Project.rar"), "Projects\\Demo\r\n");
    const std::string file = root.file("Projects/Demo/KORVA.ini");

    // The first read finds no W, returns the default and writes it back. The second read then
    // returns the stored 300, not 500.
    EXPECT_EQ(ReadSetting("300", "W", "QJLINE"), "300");
    EXPECT_NE(testsupport::readBytes(file).find("W=300"), std::string::npos) << testsupport::readBytes(file);
    EXPECT_EQ(ReadSetting("500", "W", "QJLINE"), "300");

    WriteSetting("宽", "NAME", "QJLINE");
    WriteSettingDouble(1.5, "H", "QJLINE");
    WriteSettingInt(-7, "N", "QJLINE");
    WriteSettingBool(true, "ON", "QJLINE");
    WriteSettingBool(false, "OFF", "QJLINE");
    EXPECT_EQ(ReadSetting("", "NAME", "QJLINE"), "宽");
    // The double 1.5 comes back with six decimals.
    EXPECT_EQ(ReadSetting("", "H", "QJLINE"), "1.500000");
    EXPECT_EQ(ReadSetting("", "N", "QJLINE"), "-7");
    EXPECT_EQ(ReadSetting("", "ON", "QJLINE"), "1");
    // A false bool is stored as 0 and a true one as 1.
    EXPECT_EQ(ReadSetting("", "OFF", "QJLINE"), "0");
}

} // namespace
