// The demo project as the store finds it, and the store's module as the host loads it.

#include "StoreProject.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "config/Dbpipline.h"
#include "config/KQdbDef.h"

#include "hostapp/session/ModuleLoader.h"
#include "services/KQExceldata.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"

#include <algorithm>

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

    // The library, its tables and the workbook made at build time, laid over the copy as an
    // installation has them.
    void layBuildOutputs() const {
        std::filesystem::copy(DEMO_DRAWINGS_DIR, app,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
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

// The store as an installation finds it, with the library and its tables made at build time laid over
// the demo folder: the counted blocks of system "PDS" with their display numbers and counting records.
TEST_F(DemoProject, TheStoreLoadsTheDemosCountedBlocks) {
    layBuildOutputs();
    auto store = std::make_unique<DbBase>();
    store->Getdata();
    const struct {
        const char* name;
        int showId;
        const char* countingName;
        const char* unit;
    } counted[] = {{"101-SK-1", 401, "插座", "个"},
                   {"102-CAM#2", 402, "摄像机", "台"},
                   {"103-TV-3", 403, "电视插座", "个"}};
    for (const auto& block : counted) {
        SCOPED_TRACE(block.name);
        const auto& blocks = store->blocks.records;
        const auto configured =
            std::ranges::find_if(blocks, [&](const EntDB& each) { return each.BBNAME == block.name; });
        ASSERT_NE(configured, blocks.end());
        EXPECT_EQ(configured->BSYJC, "PDS");
        EXPECT_EQ(configured->BSHOWID, block.showId);
        EXPECT_EQ(configured->BLNAME, block.countingName);
        const auto& counts = store->countBlocks.records;
        const auto record =
            std::ranges::find_if(counts, [&](const EntCount& each) { return each.BBNAME == block.name; });
        ASSERT_NE(record, counts.end());
        EXPECT_EQ(record->BLNAME, block.countingName);
        EXPECT_EQ(record->BUNIT, block.unit);
        EXPECT_TRUE(std::filesystem::exists(projectFile(std::string("blkbmp/") + block.name + ".bmp")));
    }
}

// The wiring tables the build writes into the project database stay beside the tables the store adds
// to it at its first load.
TEST_F(DemoProject, TheStoreKeepsTheDemosWiringTables) {
    layBuildOutputs();
    auto store = std::make_unique<DbBase>();
    store->Getdata();
    EXPECT_EQ(store->systemLayers.records.size(), 16u);
    Dbblknum blockLines;
    ASSERT_TRUE(blockLines.Reddb());
    EXPECT_EQ(blockLines.grid.GetData(0, 2), "UTP");
    EXPECT_EQ(blockLines.grid.GetData(1, 1), "308-端子箱");
    EXPECT_EQ(blockLines.grid.GetData(1, 2), "4");
    Dbpipnum pipeLines;
    ASSERT_TRUE(pipeLines.Reddb());
    EXPECT_EQ(pipeLines.grid.GetData(0, 1), "KBG20");
}

// The cabling diagram's workbook, written by an independent .xls writer, as the sheet reader gives it:
// the header row is row 0 and names the columns.
TEST_F(DemoProject, TheSheetReaderReadsTheDemosCablingWorkbook) {
    layBuildOutputs();
    const std::string workbook = projectFile("pds自动生成图纸样例.XLS");
    const KQExceldata data(workbook, "数据表");
    EXPECT_EQ(data.rownames, (cad::StringArray{"IDFNUM", "1A", "1B", "2A", "3A"}));
    EXPECT_EQ(data.GetData("1A", "IFGET"), "1");
    EXPECT_EQ(data.GetData("2A", "UTP"), "60");
    EXPECT_EQ(data.GetData("3A", "FLOOR"), "3F");
    const KQExceldata definitions(workbook, "表定义");
    ASSERT_EQ(definitions.rowcount, 9);
    EXPECT_EQ(definitions.GetData(5, "GROUPNAME"), "PDSINF0");
    EXPECT_EQ(definitions.GetData(8, "LINETYPE"), "01-综合布线系统");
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
