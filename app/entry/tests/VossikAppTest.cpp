// Vossik's start-up and shut-down: the command table registered in group "KORVA", the LISP function
// "Getlogo", the working drawing set up and every later drawing through the document reactor, the
// double-click filter given the frame editors; and after shut-down the host as it was, with none of
// the commands known and no drawing set up.

#include "VossikFixture.h"

#include "app/core/CommandTable.h"
#include "app/core/DblClkFilter.h"
#include "app/core/DrawingSetup.h"
#include "app/core/SummaryStampTexts.h"
#include "app/core/WorkerRegistry.h"
#include "app/counting/CBlkCount.h"
#include "app/entry/CVossikApp.h"
#include "app/sheets/DLGTKAtt.h"

#include "config/KQdbDef.h"
#include "toolkit/KQGridARX.h"

#include "testing/TempFolder.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SummaryInfo.h"
#include "cad/TextStyleTable.h"
#include "hostapp/session/HostRegistrations.h"
#include "hostapp/session/LispFunctions.h"
#include "os/PrivateProfile.h"
#include "os/UserAccount.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "ui/frame/MessageFilters.h"
#include "ui/frame/StatusBar.h"

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cad::CommandStack;
using cad::HostRegistrations;
using cad::ModuleLoader;
using testsupport::LayerFlags;
using VossikStart = testsupport::VossikHost;

// The command table in registration order; "-" marks a command that runs without a command scope.
constexpr const char* kExpectedTable =
    "qaz kqmc -kqrestl -kqtest kqmakebmp BBBB TTTT kqtjmake kqtjbbb kqtjbb kqtjrbb kqtjbcb kqtjLP kqtjLL "
    "kqtjCFG kqtjQJ kqtjPDS Fztjdel Fztjcheck kqfcout kqfqout kqfcdraw lblk -ShowCTool drawtest KQZCLEAR "
    "KQBLKSAME KQBLKEXPORT -KQPLOTline -KQPLOT -kqsetxdata -ShowBLK kqroomnumtool KQSYSPSET KQTKML kqtkBat "
    "kqtknum -FMOutBmp FCMOutBmp zblkfc -KQBICON kqcoline DRAWQJ kqmcLqj kqmcQqj kqDRAWCONN drawpas "
    "PASShowLen drawleard kqdisline KQCRblk KQCBE kqdrawRoom kqdrawRect kqdrawFCB kqdrawFB kqdrawFBE "
    "kqdrawFyc kqdrawFycE kqdrawFdel kqdrawFadd kqdrawRyc kqdrawRdel kqdrawRadd kqdrawCR kqpb1 kqpb2 kqpb3 "
    "kqpb4 kqpb5 kqpb6 kqpb7 kqpb8 kqconnpl kqconnbl kqconnbbl kqconnbbbpl kqconnbbb -kqmoveblk -kqcifmovq "
    "kqpdsup -kqdrrrr -kqdwwww KQGRID2PDS kqPDS2GRID KQCRTK KQCCFG KQCRECT KQCUSE KQCSHOW kqinstrblk "
    "ZARADODI KQT2WORD KQSBL KQSZDS KQclearTZTXT KQcTXT KQcATT KQcBATT KQQLBZ KQTXQG kqg2excel KQMLayCFG "
    "-kq_all_layer_on -kq_all_layer_U -kq_MY_layer_on -kq_MY_layer_off -kq_MY_layer_U -kq_MY_layer_LO "
    "-kq_oth_layer_on -kq_oth_layer_off -kq_oth_layer_U -kq_oth_layer_LO -kq_ENT_layer_on -kq_ENT_layer_off "
    "-kq_ENT_layer_U -kq_ENT_layer_LO -KQ_s_layer_one";

// The pairs of commands that run one command function.
const std::pair<const char*, const char*> kSharedPairs[] = {
    {"kqtjQJ", "kqfqout"}, {"FCMOutBmp", "zblkfc"}, {"KQclearTZTXT", "KQcTXT"}};

// Gives the commands of the group in the order the command stack lists them, which lets the test
// below compare them position by position with the table.
std::vector<cad::Command> commandsOfGroup(const std::string& group) {
    std::vector<cad::Command> found;
    for (const cad::Command& command : CommandStack::instance().commands())
        if (command.group == group)
            found.push_back(command);
    return found;
}

// Each word of kExpectedTable is matched with the registered command at the same position. Its
// global and local names must both be the word without a leading "-", its flags must be 3, and the
// table row's scoped flag must be false exactly when the word starts with "-".
TEST_F(VossikStart, RegistersTheCommandTableInOrderInGroupKORVAWithFlags3AndItsScopes) {
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    EXPECT_EQ(ModuleLoader::instance().lastError(), "") << "the toolbar module's absence is silent";
    std::istringstream expected(kExpectedTable);
    const std::vector<cad::Command> registered = commandsOfGroup("KORVA");
    ASSERT_EQ(KQCmdTable().size(), registered.size());
    std::string word;
    for (std::size_t row = 0; expected >> word; ++row) {
        ASSERT_LT(row, registered.size()) << word;
        const bool scoped = word.front() != '-';
        const std::string name = scoped ? word : word.substr(1);
        SCOPED_TRACE(name);
        EXPECT_EQ(registered[row].globalName, name);
        EXPECT_EQ(registered[row].localName, name);
        EXPECT_EQ(registered[row].flags, 3);
        EXPECT_EQ(KQCmdTable()[row].scoped, scoped);
    }
    std::set<cad::CommandFunction> functions;
    for (const cad::Command& command : registered)
        functions.insert(command.function);
    // Three pairs share a function, so 118 commands give 115 distinct functions, and each pair's
    // two names must look up the same one.
    EXPECT_EQ(functions.size(), registered.size() - std::size(kSharedPairs));
    for (const auto& [first, second] : kSharedPairs)
        EXPECT_EQ(CommandStack::instance().lookup(first)->function,
                  CommandStack::instance().lookup(second)->function)
            << first << " and " << second;
}

// The snapshot is taken after the dependencies are loaded, so addedSince shows only what Vossik
// itself adds. Two rounds check that an unload leaves nothing that would disturb the next
// start-up.
TEST_F(VossikStart, ShutDownLeavesTheHostAsBeforeAndNoDrawingIsSetUpAfterwards) {
    cad::DocumentManager::instance().newDocument();
    // The modules Vossik stands on are loaded first, so what follows is Vossik's own.
    for (const char* module : {"Trelmo.arx", "lunmarR16.arx", "Pardel.arx"})
        ASSERT_EQ(ModuleLoader::instance().load(module), cad::Status::Ok) << module;
    const HostRegistrations before = HostRegistrations::take();
    // Twice: a second start after an unload finds nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        loadVossik();
        const HostRegistrations added = HostRegistrations::take().addedSince(before);
        EXPECT_EQ(added.commandGroups, std::vector<std::string>{"KORVA"});
        // One command per table row, all in the single group "KORVA".
        EXPECT_EQ(added.commands.size(), 118u);
        ASSERT_EQ(added.reactors.size(), 1u);
        EXPECT_TRUE(added.reactors.front().starts_with("document manager @"));
        EXPECT_EQ(added.lispFunctions,
                  std::vector<std::string>{cad::DocumentManager::instance().currentDocument()->fileName() +
                                           " : Getlogo, 0, Vossik.arx"});
        EXPECT_TRUE(added.resourceModules.empty()) << "the resource stack is left as it was";
        // Start-up adds two status-bar panes and one message filter, and the unload below must
        // remove all of them.
        EXPECT_EQ(ui::StatusBar::application().modulePanes().size(), 2u);
        EXPECT_EQ(ui::messageFilters().size(), 1u);

        unloadVossik();
        EXPECT_TRUE(ui::StatusBar::application().modulePanes().empty()) << "no pane is left";
        EXPECT_TRUE(ui::messageFilters().empty()) << "no filter is left";
        const HostRegistrations after = HostRegistrations::take();
        EXPECT_TRUE(after == before) << "left behind:\n" << after.addedSince(before).text();
        // After the unload, no table row's name is still a command and no row's key still finds a
        // worker.
        for (const KQCmdEntry& row : KQCmdTable()) {
            EXPECT_EQ(CommandStack::instance().lookup(row.name), nullptr) << row.name;
            EXPECT_EQ(workers().find(row.key), nullptr) << row.key;
        }
    }
    cad::DocumentManager::instance().newDocument();
    // The document reactor is gone, so a drawing made after the unload keeps only layer "0".
    EXPECT_EQ(layers(), std::vector<LayerFlags>{{"0"}}) << "no reactor sets a new drawing up";
}

// Loaded alone, Vossik loads the modules it stands on first, so Pardel's classes are registered
// before Vossik makes any of their objects.
TEST_F(VossikStart, LoadedAloneItLoadsTheModulesItStandsOn) {
    // Vossik.arx comes first because its own load happens first. Its start-up then loads the
    // dependencies in the order it lists them.
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    EXPECT_EQ(ModuleLoader::instance().loadedModules(),
              (std::vector<std::string>{"Vossik.arx", "Trelmo.arx", "lunmarR16.arx", "Pardel.arx"}));
    // FCQJLine is found once Vossik has started, so the class is already registered by the time
    // Vossik's start-up goes on.
    EXPECT_NE(cad::ClassRegistry::instance().find("FCQJLine"), nullptr);
}

// In a module folder without Pardel.arx Vossik refuses to start, naming it, and registers nothing.
TEST_F(VossikStart, WithoutAModuleItStandsOnItRefusesToStartNamingIt) {
    // The folder holds links to every module except Pardel.arx, so Pardel.arx is the only
    // dependency that fails to load.
    cad::DocumentManager::instance().newDocument();
    const testsupport::TempFolder folder;
    for (const char* module : {"Trelmo.arx", "lunmarR16.arx", "Vossik.arx"})
        std::filesystem::create_symlink(testsupport::kModuleFolder + "/" + module, folder / module);
    shared::HostSettings::instance().setModuleFolder(folder.path());
    shared::CommandLine::instance().clear();
    // The failed start-up makes the load fail. The message names the missing module and puts the
    // loader's reason in brackets after it.
    EXPECT_EQ(ModuleLoader::instance().load("Vossik.arx"), cad::Status::NotApplicable);
    // The folder has Vossik.arx: the listing the load of the missing module left is not this load's.
    EXPECT_EQ(ModuleLoader::instance().lastFolderListing(), "");
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nVossik.arx 需要的模块未能加载: Pardel.arx (no such module file)，Vossik.arx 未加载。");
    EXPECT_FALSE(ModuleLoader::instance().isLoaded("Vossik.arx"));
    EXPECT_TRUE(commandsOfGroup("KORVA").empty());
}

// The second application object never got the start-up message, so its started flag is false and
// its unload returns at once. Everything registered by the loaded instance stays in place.
TEST_F(VossikStart, AnUnloadWithoutAStartUpRemovesNothing) {
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    const HostRegistrations before = HostRegistrations::take();
    CVossikApp neverStarted;
    EXPECT_EQ(neverStarted.dispatch(cad::AppMessage::UnloadApp, nullptr), cad::AppResult::Ok);
    EXPECT_FALSE(neverStarted.started());
    EXPECT_TRUE(HostRegistrations::take() == before) << "taken away:\n"
                                                     << before.addedSince(HostRegistrations::take()).text();
}

// The calls are spelled "Getlogo" and "GETLOGO", and the second passes an argument. Each gives
// nil, prints "nil" on the command line and leaves the layers as they were.
TEST_F(VossikStart, GetlogoGivesNilAndChangesNothing) {
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    const std::vector<LayerFlags> set = layers();
    shared::CommandLine::instance().clear();
    EXPECT_EQ(cad::runLispCall({"Getlogo"}), std::nullopt);
    EXPECT_EQ(cad::runLispCall({"GETLOGO", "1"}), std::nullopt);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nnil\nnil");
    EXPECT_EQ(layers(), set);
}

// The drawing starts with A frozen and locked, B off, C locked, and one system layer already
// present with colour 3. That gives 5 + 15 = 20 layers: "0", A, B and C plus the sixteen system
// layers, one of which was already there.
TEST_F(VossikStart, SetsUpTheOpenDrawingAtOnceAndEveryDrawingMadeAfterwards) {
    newDrawingWith({{.name = "A", .frozen = true, .locked = true},
                    {.name = "B", .off = true},
                    {.name = "C", .locked = true},
                    {.name = "01-综合布线系统", .color = 3}});
    loadVossik();
    const std::vector<LayerFlags> after = layers();
    EXPECT_EQ(after.size(), 5u + 15u)
        << "0, A, B, C and the sixteen system layers, one of them there already";
    // Every layer must equal one fixed record that differs only for B, so the frozen and locked
    // settings given to A and C are not kept.
    for (const LayerFlags& flags : after)
        EXPECT_EQ(flags, (LayerFlags{flags.name, false, false, flags.name == "B"}));
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    cad::ObjectPtr<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::ForRead);
    cad::ObjectId cabling;
    ASSERT_EQ(table->getAt("01-综合布线系统", cabling), cad::Status::Ok);
    // The system layer that was already present keeps its own colour 3.
    EXPECT_EQ(cad::ObjectPtr<cad::LayerTableRecord>(cabling, cad::OpenMode::ForRead)->colorIndex(), 3);
    cad::ObjectPtr<cad::TextStyleTable> styles(db->textStyleTableId(), cad::OpenMode::ForRead);
    // Start-up adds these four text styles and creates the layer-state data table.
    for (const char* style : {"宋体0.8", "宋体1.0", "KQ仿宋0.8", "KQ仿宋0.6"})
        EXPECT_TRUE(styles->has(style)) << style;
    EXPECT_NE(KQGridARX::getDataTableId(kLayerStateTable), cad::ObjectId());

    // A drawing opened after start-up is set up through the document reactor: its frozen layer D
    // comes out as a default layer, and the system layers and the layer-state table are added.
    openDrawingWith({{.name = "D", .frozen = true}});
    EXPECT_EQ(layer("D"), (LayerFlags{"D"}));
    EXPECT_TRUE(layer("00-桥架管路"));
    EXPECT_NE(KQGridARX::getDataTableId(kLayerStateTable), cad::ObjectId());
}

// With every worker gone, invoking a command still returns Ok. The message uses the name the
// command was called by, so kqfqout reports itself even though it runs kqtjQJ's function.
TEST_F(VossikStart, ACommandWithoutAWorkerSaysSoUnderTheNameItWasCalledBy) {
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    workers().clear();
    // kqfqout shares the entry of kqtjQJ.
    for (const std::string name : {"kqtjCFG", "kqfqout"}) {
        shared::CommandLine::instance().clear();
        ASSERT_EQ(CommandStack::instance().invoke(name), cad::Status::Ok);
        EXPECT_EQ(shared::CommandLine::instance().transcript(), "\n命令 " + name + " 尚未提供");
    }
}

TEST_F(VossikStart, StartUpGivesTheDoubleClickFilterTheFrameEditorsAndShutDownTakesThemBack) {
    cad::DocumentManager::instance().newDocument();
    loadVossik();
    // The filter list holds exactly DblClkFilter, and the two editor slots point to the sheets and
    // counting editors until the unload clears both.
    EXPECT_EQ(ui::messageFilters(), std::vector<ui::MessageFilter>{&DblClkFilter});
    EXPECT_EQ(DblClkEditors().drawingFrame, &EditTKAtt);
    EXPECT_EQ(DblClkEditors().countFrame, &CBlkCount::EditFrame);
    unloadVossik();
    EXPECT_EQ(DblClkEditors().drawingFrame, nullptr);
    EXPECT_EQ(DblClkEditors().countFrame, nullptr);
}

// A drawing saved with the module loaded carries the build's version, the user's login name and
// the configured web address in its summary; without a configured address the default, which the
// settings file then holds.
TEST_F(VossikStart, SavedDrawingsCarryTheVersionTheUserAndTheWebAddress) {
    struct Case {
        const char* what;
        std::optional<std::string> configured;
        std::string address;
    };
    // One case sets an address containing non-ASCII text, and the other leaves the key unset so
    // that the default is expected.
    const Case cases[] = {
        {"configured", "https://lv.example/产品", "https://lv.example/产品"},
        {"not configured", std::nullopt, kDefaultWebAddress},
    };
    const std::string settings = testsupport::installation().settingsFile();
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is deleted at the start of each round, so the unconfigured case cannot see the
        // address written by the first round.
        os::deleteProfileKey(settings, "KORVA", "WEBADDRESS");
        if (c.configured)
            KQdbDef::ini_SETString(*c.configured, "WEBADDRESS", "KORVA");
        // The login name is fixed so that the saved summary can be compared with a known value.
        os::UserAccount::fix("设计师");
        cad::Document* document = cad::DocumentManager::instance().newDocument();
        // The stamp is Pardel's, at every save it swaps.
        ASSERT_EQ(ModuleLoader::instance().load("Pardel.arx"), cad::Status::Ok);
        loadVossik();
        const std::string path = folder.file(std::string(c.configured ? "configured" : "default") + ".dwg");
        // The save happens while both modules are loaded. Both are unloaded before the file is
        // read back, so the summary holds only what the saved file carries.
        ASSERT_EQ(cad::DocumentManager::instance().saveDocument(document, path), cad::Status::Ok);
        unloadVossik();
        ASSERT_EQ(ModuleLoader::instance().unload("Pardel.arx"), cad::Status::Ok);

        cad::Database saved(false);
        ASSERT_EQ(saved.readDwgFile(path), cad::Status::Ok);
        const cad::SummaryInfo& summary = saved.summaryInfo();
        // Both the revision number and the comment text carry the build's version.
        EXPECT_EQ(summary.revisionNumber, KORVA_VERSION);
        EXPECT_EQ(summary.comments, std::string("本文件最后用KORVA软件编辑,\n软件版本:") + KORVA_VERSION);
        EXPECT_EQ(summary.lastSavedBy, "设计师");
        EXPECT_EQ(summary.hyperlinkBase, c.address);
        // Each round ends with the address in the settings file, and in the unconfigured case that
        // address is the default.
        EXPECT_EQ(os::readProfileString(settings, "KORVA", "WEBADDRESS"), c.address);
    }
}

} // namespace
