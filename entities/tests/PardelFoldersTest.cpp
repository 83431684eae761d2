// The module's folder, the application folder above it and the project folder its pointer names.

#include "entities/PardelFolders.h"

#include "ScratchInstallation.h"

#include "testing/TempFolder.h"

#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A scratch installation: the application folder with the module folder "arx" below it, where both
// Pardel and the settings store are pointed.
class InScratchInstallation : public ::testing::Test, protected testsupport::ScratchInstallation {};

TEST_F(InScratchInstallation, FoldersEndInSeparatorsAndTheApplicationFolderHoldsTheModuleFolder) {
    EXPECT_EQ(FCPathArx(), app() + "arx//");
    EXPECT_EQ(FCPathApp(), app());
}

TEST(ModuleFolder, IsTheFolderOfTheModuleFile) {
    const std::string folder = FCPathArx();
    ASSERT_TRUE(folder.ends_with("//")) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder + "Pardel.arx")) << folder;
}

TEST_F(InScratchInstallation, ProjectFolderStaysInsideTheApplicationFolder) {
    struct Case {
        const char* name;
        bool writePointer;
        std::string pointer;
        std::string folder; // below the application folder
        bool refused;
    };
    const Case cases[] = {
        {"no pointer", false, "", "", false},
        {"empty first line", true, "\r\nProjects", "", false},
        {"a folder with backslashes", true, "Projects\\Demo\r\nignored\r\n", "Projects/Demo/", false},
        {"climbing out", true, "..\\Elsewhere\r\n", "", true},
        {"climbing out from inside", true, "Projects/../../Elsewhere", "", true},
        {"absolute", true, "/tmp/Elsewhere", "", true},
        {"a drive", true, "D:\\Projects", "", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(root.file("Project.rar"));
        if (c.writePointer)
            testsupport::writeBytes(root.file("Project.rar"), c.pointer);
        EXPECT_EQ(FCPathPrj(), app() + c.folder) << c.name;
        const std::string message = shared::CommandLine::instance().transcript();
        EXPECT_EQ(message.find("\"Project.rar\"") != std::string::npos, c.refused)
            << c.name << ": " << message;
        shared::CommandLine::instance().clear();
    }
}

} // namespace
