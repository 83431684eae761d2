// Trelmo's start-up: it loads its two optional companion modules by name and stays silent when
// they are absent.

#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "hostapp/session/CommandStack.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using cad::CommandStack;
using cad::DocumentManager;
using cad::ModuleLoader;
using cad::Status;
using shared::CommandLine;
using shared::HostSettings;
using testsupport::HostTest;
using testsupport::kModuleFolder;
using testsupport::TempFolder;

// Trelmo is loaded from a folder of its own so that no companion module is found by accident. The
// folder links to the very file this program is linked with: loading it finds the module already in
// the process, as the host does, instead of mapping a second copy of every one of its globals.
class TrelmoStartTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        std::filesystem::create_symlink(CAD_TRELMO_FILE, folder.file("Trelmo.arx"));
        HostSettings::instance().setModuleFolder(folder.path());
    }
    TempFolder folder;
};

TEST_F(TrelmoStartTest, StartsSilentlyWithoutItsOptionalModules) {
    DocumentManager::instance().newDocument();
    const std::size_t commandCount = CommandStack::instance().commands().size();
    ASSERT_EQ(ModuleLoader::instance().load("Trelmo.arx"), Status::Ok)
        << ModuleLoader::instance().lastError();
    EXPECT_EQ(ModuleLoader::instance().loadedModules(), std::vector<std::string>{"Trelmo.arx"});
    EXPECT_EQ(CommandLine::instance().transcript(), "");
    EXPECT_EQ(CommandStack::instance().commands().size(), commandCount);
    EXPECT_EQ(ModuleLoader::instance().unload("Trelmo.arx"), Status::Ok);
}

TEST_F(TrelmoStartTest, LoadsTheConfigurationModuleByNameWhenItIsThere) {
    std::filesystem::copy_file(kModuleFolder + "/HostNoEntryModule.arx", folder.file("lunmarR16.arx"));
    ASSERT_EQ(ModuleLoader::instance().load("Trelmo.arx"), Status::Ok);
    EXPECT_EQ(ModuleLoader::instance().loadedModules(),
              (std::vector<std::string>{"Trelmo.arx", "lunmarR16.arx"}));
    EXPECT_EQ(CommandLine::instance().transcript(), "");
}

} // namespace
