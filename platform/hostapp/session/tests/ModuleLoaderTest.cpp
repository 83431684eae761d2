/*
 * Drives the host's module loader against the test modules in the module folder and checks what
 * each load leaves behind: the command and class a module registers, the messages it prints as
 * documents open and close, and the status and error text when a load is refused. Every test goes
 * through ModuleLoader::instance(), and lastError() or lastFolderListing() is read straight after
 * the load whose outcome it describes. mappedFrom() walks the objects mapped into the process with
 * dl_iterate_phdr, which shows that a refused file was never left mapped. The last test reads,
 * from a shared object's own bytes, the library name it gives itself.
 */
#include "modules/HostTestProbe.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/RxClass.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/SharedObjectName.h"
#include "os/Files.h"

#include <link.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cad::AppResult;
using cad::ClassRegistry;
using cad::CommandStack;
using cad::DocumentManager;
using cad::ModuleLoader;
using cad::Status;
using shared::CommandLine;
using shared::HostSettings;
using testsupport::HostTest;
using testsupport::kModuleFolder;
using testsupport::TempFolder;

// A bare file name, looked up in the module folder that HostSettings holds; names with any folder
// part are refused with InvalidInput.
const std::string kTestModule = "HostTestModule.arx";

using ModuleLoaderTest = HostTest;

// How many shared objects mapped into the process were loaded from files in `folder`.
int mappedFrom(const std::string& folder) {
    // The state reaches the callback through dl_iterate_phdr's void* argument, because only a
    // lambda that captures nothing converts to the C function pointer it takes.
    struct Search {
        std::string folder;
        int found = 0;
    } search{folder + "/"};
    // The callback runs once for each object mapped into the process, the main program included.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* each = static_cast<Search*>(data);
            // dlpi_name can be null, so it is checked first. The trailing "/" added to the folder
            // keeps a neighbour such as "/tmp/abc/x.so" from counting for the folder "/tmp/ab".
            if (info->dlpi_name && std::string(info->dlpi_name).starts_with(each->folder))
                ++each->found;
            // Returning 0 lets the walk go on to the next object; any other value would stop it
            // early.
            return 0;
        },
        &search);
    return search.found;
}

TEST_F(ModuleLoaderTest, LoadingAndUnloadingAModuleRegistersThenRemovesItsCommandAndClass) {
    ModuleLoader& loader = ModuleLoader::instance();
    // On failure, the loader's own error text is printed beside the status.
    ASSERT_EQ(loader.load(kTestModule), Status::Ok) << loader.lastError();
    EXPECT_TRUE(loader.isLoaded(kTestModule));
    EXPECT_NE(loader.handle(kTestModule), nullptr);

    const cad::Command* command = CommandStack::instance().lookup("hosttestlocal");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->group, "HOSTTEST");
    const cad::RxClass* cls = ClassRegistry::instance().find("HostTestObject");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->dxfName(), "HOSTTESTOBJECT");
    EXPECT_EQ(cls->appName(), "HostTestApp");
    EXPECT_EQ(cls->dwgVersion(), 25);
    EXPECT_EQ(cls->proxyFlags(), 1023);

    // Unloading must take the command and the class out of the host's singletons again.
    ASSERT_EQ(loader.unload(kTestModule), Status::Ok);
    EXPECT_FALSE(loader.isLoaded(kTestModule));
    EXPECT_EQ(CommandStack::instance().lookup("HOSTTESTCMD"), nullptr);
    EXPECT_EQ(ClassRegistry::instance().find("HostTestObject"), nullptr);
    // Once the module is gone, its name is unknown to the loader, so a second unload gives
    // KeyNotFound and not Ok.
    EXPECT_EQ(loader.unload(kTestModule), Status::KeyNotFound);

    // A second load starts the module again from scratch.
    ASSERT_EQ(loader.load(kTestModule), Status::Ok);
    // The class is there again, so the unload removed it fully and the new load registered it
    // afresh.
    EXPECT_NE(ClassRegistry::instance().find("HostTestObject"), nullptr);
}

// The report the module writes must equal singletonReport() as computed here in the test, which
// can only hold if the module and the host share the same DocumentManager and ClassRegistry.
TEST_F(ModuleLoaderTest, TheModuleSeesTheHostsOwnDocumentManagerAndClassRegistry) {
    ASSERT_EQ(ModuleLoader::instance().load(kTestModule), Status::Ok);
    // Cleared first so that the transcript holds only what the module's command wrote.
    CommandLine::instance().clear();
    ASSERT_EQ(CommandStack::instance().invoke("HOSTTESTCMD"), Status::Ok);
    EXPECT_EQ(CommandLine::instance().transcript(), testsupport::singletonReport());

    testsupport::InvokePacket packet;
    // The module fills the packet handed to its function with the same report.
    EXPECT_EQ(ModuleLoader::instance().invokeFunction(kTestModule, &packet), AppResult::Ok);
    EXPECT_EQ(packet.report, testsupport::singletonReport());
}

// Traced order: the two documents that exist at load time get LoadDwg right after InitApp. The
// second load adds nothing. The third document gets LoadDwg when it is made.
TEST_F(ModuleLoaderTest, MessagesFollowTheModulesLifeAndTheOpenDocuments) {
    const std::string first = DocumentManager::instance().newDocument()->fileName();
    const std::string second = DocumentManager::instance().newDocument()->fileName();
    ModuleLoader& loader = ModuleLoader::instance();
    ASSERT_EQ(loader.load(kTestModule), Status::Ok);
    EXPECT_EQ(loader.load(kTestModule), Status::Ok); // already loaded: no second start
    const std::string third = DocumentManager::instance().newDocument()->fileName();
    // Closing the first document sends its UnloadDwg here, ahead of the others. The unload then
    // sends UnloadDwg for the second and third documents and ends with UnloadApp.
    DocumentManager::instance().closeDocument(DocumentManager::instance().documents().front());
    loader.unload(kTestModule);

    EXPECT_EQ(CommandLine::instance().transcript(),
              "\n[HostTestModule] InitApp"
              "\n[HostTestModule] LoadDwg " +
                  first + "\n[HostTestModule] LoadDwg " + second + "\n[HostTestModule] LoadDwg " + third +
                  "\n[HostTestModule] UnloadDwg " + first + "\n[HostTestModule] UnloadDwg " + second +
                  "\n[HostTestModule] UnloadDwg " + third + "\n[HostTestModule] UnloadApp");
}

TEST_F(ModuleLoaderTest, AModuleWithoutAnEntryPointLoadsAndGetsNoMessages) {
    ModuleLoader& loader = ModuleLoader::instance();
    DocumentManager::instance().newDocument();
    // The dependent module links the test module, whose entry point must not be taken for its own.
    for (const std::string name : {"HostNoEntryModule.arx", "HostDependentModule.arx"}) {
        ASSERT_EQ(loader.load(name), Status::Ok) << name << ": " << loader.lastError();
        EXPECT_TRUE(loader.isLoaded(name));
        // Neither module has a function the loader can call, so the call fails even though the
        // load worked.
        EXPECT_EQ(loader.invokeFunction(name, nullptr), AppResult::Error);
        EXPECT_EQ(loader.unload(name), Status::Ok);
    }
    // Empty: neither module printed anything, so no InitApp came from the test module that the
    // dependent one links.
    EXPECT_EQ(CommandLine::instance().transcript(), "");
    EXPECT_EQ(CommandStack::instance().lookup("HOSTTESTCMD"), nullptr);
}

TEST_F(ModuleLoaderTest, BadNamesAndMissingFilesFailSilently) {
    ModuleLoader& loader = ModuleLoader::instance();
    // Only a bare name that reaches the folder gives FileNotFound. An empty name, "..", either
    // slash or a full path is rejected as InvalidInput before the folder is searched.
    const struct {
        std::string name;
        Status expected;
    } cases[] = {
        {"NoSuchModule.arx", Status::FileNotFound},
        {"", Status::InvalidInput},
        {"../bin/" + kTestModule, Status::InvalidInput},
        {"..", Status::InvalidInput},
        {"sub/" + kTestModule, Status::InvalidInput},
        {"sub\\" + kTestModule, Status::InvalidInput},
        {kModuleFolder + "/" + kTestModule, Status::InvalidInput},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(loader.load(test.name), test.expected) << test.name;
        // A refused name must never count as loaded.
        EXPECT_FALSE(loader.isLoaded(test.name)) << test.name;
    }
    EXPECT_EQ(CommandLine::instance().transcript(), "");
    EXPECT_TRUE(loader.loadedModules().empty());

    // With no module folder set, even the real test module is not found.
    HostSettings::instance().setModuleFolder({});
    EXPECT_EQ(loader.load(kTestModule), Status::FileNotFound);
}

// A name that is not there is answered with the module files the folder has, so a misspelt name is
// seen at once; any other load says nothing of the folder.
TEST_F(ModuleLoaderTest, AMissingModuleFileIsAnsweredWithTheModulesTheFolderHas) {
    TempFolder modules;
    // The listing counts only regular files with a stem and an .arx extension in any case.
    // readme.txt, the bare ".arx" and the directory "old.arx" are left out.
    std::ofstream(modules.file("Trelmo.arx")) << "not loaded";
    std::ofstream(modules.file("pardel.ARX")) << "not loaded";
    std::ofstream(modules.file("readme.txt")) << "no module";
    std::ofstream(modules.file(".arx")) << "no name";
    std::filesystem::create_directory(modules.file("old.arx"));
    TempFolder empty;
    std::ofstream(empty.file("notes.txt")) << "no module";
    // Expected listing: pardel.ARX comes before Trelmo.arx, so it is not in plain byte order,
    // which would put 'T' before 'p'.
    const struct {
        std::string folder;
        std::string name;
        std::string listing;
    } cases[] = {
        {modules.path(), "Trelmo.ar", "the folder " + modules.path() + " has: pardel.ARX, Trelmo.arx"},
        {empty.path(), "Trelmo.arx", "the folder " + empty.path() + " has no module files"},
        {"", "Trelmo.arx", "no module folder is set"},
        // Found, but no module: the folder is not the matter.
        {modules.path(), "Trelmo.arx", ""},
        {modules.path(), "../Trelmo.arx", ""},
    };
    ModuleLoader& loader = ModuleLoader::instance();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.folder + " " + test.name);
        // Each case sets its own folder; the empty string stands for no folder set.
        HostSettings::instance().setModuleFolder(test.folder);
        EXPECT_NE(loader.load(test.name), Status::Ok);
        // Each load leaves the listing empty unless its file was not found. "../Trelmo.arx" is
        // refused for its name, and the existing Trelmo.arx fails as no module, so both give "".
        EXPECT_EQ(loader.lastFolderListing(), test.listing);
    }
    EXPECT_EQ(CommandLine::instance().transcript(), "");
}

TEST_F(ModuleLoaderTest, AFileThatIsNotAModuleOrAModuleThatRefusesToStartIsNotLoaded) {
    TempFolder folder;
    std::ofstream(folder.file("Broken.arx")) << "not a shared object";
    HostSettings::instance().setModuleFolder(folder.path());
    ModuleLoader& loader = ModuleLoader::instance();
    // A text file cannot be opened as a shared object; the loader says why in lastError().
    EXPECT_EQ(loader.load("Broken.arx"), Status::FileAccessError);
    EXPECT_FALSE(loader.lastError().empty());

    HostSettings::instance().setModuleFolder(kModuleFolder);
    // The refusing module loads, but its start is refused; it is then not kept among the loaded
    // modules.
    EXPECT_EQ(loader.load("HostRefusingModule.arx"), Status::NotApplicable);
    EXPECT_TRUE(loader.loadedModules().empty());

    // The platform library lies in the module folder too, but is no module.
    EXPECT_EQ(loader.load("libcadplatform.so"), Status::FileAccessError);
    EXPECT_NE(loader.lastError().find("not a module"), std::string::npos) << loader.lastError();
    EXPECT_TRUE(loader.loadedModules().empty());
}

// An installation that could not link the platform library into its module folder holds a copy: the
// copy is the platform too, and never loads as a second one beside the host's.
TEST_F(ModuleLoaderTest, ACopyOfThePlatformLibraryIsNoModule) {
    // Two copies of the platform library, one under its own name and one renamed as a module.
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(kModuleFolder) / "libcadplatform.so",
                               folder.file("libcadplatform.so"));
    std::filesystem::copy_file(std::filesystem::path(kModuleFolder) / "libcadplatform.so",
                               folder.file("Renamed.arx"));
    HostSettings::instance().setModuleFolder(folder.path());
    ModuleLoader& loader = ModuleLoader::instance();
    for (const char* name : {"libcadplatform.so", "Renamed.arx"}) {
        SCOPED_TRACE(name);
        // Both are refused whatever the file is called.
        EXPECT_EQ(loader.load(name), Status::FileAccessError);
        EXPECT_NE(loader.lastError().find("not a module"), std::string::npos) << loader.lastError();
    }
    EXPECT_TRUE(loader.loadedModules().empty());
    // No object from the temporary folder may remain mapped after the two refusals.
    EXPECT_EQ(mappedFrom(folder.path()), 0) << "a copy of the platform was mapped into the process";
}

// A library is known by the name it gives itself; a file cut short or of other bytes names nothing and
// is read only inside its bytes.
TEST(SharedObjectNameTest, TheNameALibraryGivesItselfOrNoneForOtherBytes) {
    std::string library;
    ASSERT_TRUE(os::readFile(kModuleFolder + "/libcadplatform.so", library));
    // Read from the bytes in memory; the next line reads the name from a file path instead.
    EXPECT_EQ(cad::sharedObjectNameOf(library), "libcadplatform.so");
    EXPECT_EQ(cad::sharedObjectName(kModuleFolder + "/HostTestModule.arx"), "HostTestModule.arx");
    // Cut inside the header, the segment table, or before the dynamic section.
    for (const std::size_t length : {0, 4, 63, 64, 700})
        EXPECT_EQ(cad::sharedObjectNameOf(std::string_view(library).substr(0, length)), std::nullopt)
            << length;
    // Bytes 16 to 63 are overwritten with 0xff and the first 16 are left as they were, so a file
    // with a well-formed start but a garbled rest also names nothing.
    std::string scrambled = library;
    for (std::size_t at = 16; at < 64; ++at)
        scrambled[at] = '\xff';
    EXPECT_EQ(cad::sharedObjectNameOf(scrambled), std::nullopt);
    EXPECT_EQ(cad::sharedObjectNameOf("not a shared object"), std::nullopt);
}

} // namespace
