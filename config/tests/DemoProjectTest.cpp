// The demo project as the store finds it, and the store's module as the host loads it.

#include "StoreProject.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "config/KQdbDef.h"

#include "hostapp/session/ModuleLoader.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"

namespace {

using testsupport::StoreProject;

// The demo project of the source tree; the build gives its absolute place (a compiler cache may shorten
// the source file's own name to a relative one).
std::filesystem::path demoSources() {
    return DEMO_PROJECT_DIR;
}

class DemoProject : public StoreProject {
protected:
    DemoProject() {
        // A fresh copy serves as the application folder, with the module folder below it.
        std::filesystem::copy(demoSources(), app, std::filesystem::copy_options::recursive);
        project = app / "Projects" / "Demo";
    }
};

TEST_F(DemoProject, TheStoreStartsInTheDemosProjectFolder) {
    EXPECT_EQ(CKQPath::PathPrj(), project.string() + "/");
    auto store = std::make_unique<DbBase>();
    store->Getdata();
    EXPECT_EQ(store->systemLayers.records.size(), 16u);
    EXPECT_EQ(store->Getfsname("SC"), "穿焊接钢管敷设");
    EXPECT_TRUE(std::filesystem::exists(projectFile("kqcfg.ini")));
    EXPECT_TRUE(std::filesystem::exists(projectFile("KORVA.db")));
    EXPECT_EQ(KQdbDef::ini_DEFString("300", "W", "QJLINE"), "300");
    EXPECT_TRUE(std::filesystem::exists(projectFile("KORVA.ini")));
    EXPECT_FALSE(std::filesystem::exists(demoSources() / "Projects" / "Demo" / "kqcfg.ini"))
        << "the source tree stays clean";
}

// The host loads the store's module by name when Trelmo starts, from the folder it was built in.
class ModuleStart : public ::testing::Test {
protected:
    void TearDown() override {
        cad::ModuleLoader& loader = cad::ModuleLoader::instance();
        const std::vector<std::string> loaded = loader.loadedModules();
        for (auto name = loaded.rbegin(); name != loaded.rend(); ++name)
            loader.unload(*name);
        shared::HostSettings::instance().setModuleFolder({});
        shared::CommandLine::instance().clear();
    }
};

TEST_F(ModuleStart, StartingTrelmoLoadsTheStoreSilently) {
    shared::CommandLine::instance().clear();
    shared::HostSettings::instance().setModuleFolder(CKQPath::PathArx());
    cad::ModuleLoader& loader = cad::ModuleLoader::instance();
    ASSERT_EQ(loader.load("Trelmo.arx"), cad::Status::Ok) << loader.lastError();
    EXPECT_TRUE(loader.isLoaded("lunmarR16.arx")) << loader.lastError();
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");
}

} // namespace
