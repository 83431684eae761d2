// The module, application and project folders, and the small settings of "KORVA.ini".

#include "StoreProject.h"

#include "config/CKQPath.h"
#include "config/KQdbDef.h"

#include "os/Gbk.h"
#include "shared/CommandLine.h"

#include <chrono>

namespace {

using testsupport::readBytes;
using testsupport::StoreProject;
using testsupport::writeBytes;

// Tests CKQPath and KQdbDef. CKQPath gives the module folder, the application folder above it, and
// the project folder that the first line of the pointer file Project.rar names inside the
// application folder. KQdbDef's ini_DEFString and ini_SETString read and write small settings in
// the project's "KORVA.ini". app is the application folder set up by StoreProject, and appFolder
// adds the trailing "/" that every returned folder carries. The project folder must follow the
// pointer file's current contents, so tests rewrite or remove the pointer between calls.
class ProjectPaths : public StoreProject {
protected:
    std::string appFolder() const { return app.string() + "/"; }
};

TEST_F(ProjectPaths, ModuleFolderEndsInTwoSeparatorsAndTheApplicationFolderIsItsParent) {
    // The module folder is app's "arx" folder followed by two separators.
    EXPECT_EQ(CKQPath::PathArx(), app.string() + "/arx//");
    EXPECT_EQ(CKQPath::PathApp(), appFolder());
}

TEST_F(ProjectPaths, WithoutOverrideTheModuleFolderHoldsTheModuleItself) {
    // An empty override drops the test folder, so the answer is the folder that really holds the
    // module file.
    CKQPath::overrideModuleFolder("");
    const std::string folder = CKQPath::PathArx();
    ASSERT_TRUE(folder.ends_with("//"));
    EXPECT_TRUE(std::filesystem::exists(folder + "lunmarR16.arx")) << folder;
}

TEST_F(ProjectPaths, ProjectFolderFollowsThePointerFile) {
    struct Case {
        const char* name;
        std::string pointer; // null: no pointer file
        bool writePointer;
        std::string expected;
    };
    // The bytes a GBK pointer file would hold; the expected folder is its UTF-8 form.
    const std::string gbkName = os::utf8ToGbk("项目\\示例");
    const Case cases[] = {
        {"no pointer: the application folder", "", false, appFolder()},
        {"empty first line", "\r\nProjects", true, appFolder()},
        {"backslashes, CRLF and a second line", "Projects\\Demo\r\nignored\r\n", true,
         appFolder() + "Projects/Demo/"},
        {"trailing backslash", "Projects\\Demo\\", true, appFolder() + "Projects/Demo/"},
        {"a pointer written in GBK", gbkName + "\r\n", true, appFolder() + "项目/示例/"},
        // A line leading outside the installation is refused: the application folder is used.
        {"climbing out", "..\\Elsewhere\r\n", true, appFolder()},
        {"climbing out from inside", "Projects/../../Elsewhere", true, appFolder()},
        {"absolute", "/tmp/Elsewhere", true, appFolder()},
        {"a drive", "D:\\Projects", true, appFolder()},
    };
    for (const Case& c : cases) {
        // The pointer is removed first so that a case which writes none sees no file left by the
        // case before.
        std::filesystem::remove(app / "Project.rar");
        if (c.writePointer)
            writeBytes((app / "Project.rar").string(), c.pointer);
        EXPECT_EQ(CKQPath::PathPrj(), c.expected) << c.name;
    }
}

// The pointer file is found whatever the letter case of its name.
TEST_F(ProjectPaths, PointerNameMatchesInAnyLetterCase) {
    writeBytes((app / "PROJECT.RAR").string(), "Demo");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "Demo/");
}

// The pointer is asked for once per settings key; whatever changed it since the last read, the next
// read follows the change, also when its write time is long past.
TEST_F(ProjectPaths, EveryReadFollowsThePointerAsItIsNow) {
    const std::string pointer = (app / "Project.rar").string();
    // Dates the write an hour back, so a changed pointer cannot be told apart by a recent write
    // time.
    const auto writeAged = [&](const std::string& bytes) {
        writeBytes(pointer, bytes);
        std::filesystem::last_write_time(pointer, std::filesystem::file_time_type::clock::now() -
                                                      std::chrono::hours(1));
    };
    writeAged("First");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "First/");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "First/");
    writeAged("Second\\Demo");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "Second/Demo/") << "rewritten, dated back";
    writeBytes(pointer, "Third");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "Third/") << "rewritten just now";
    // "Third" and "Fifth" have the same five bytes and are written moments apart, so only the
    // contents differ.
    writeBytes(pointer, "Fifth");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder() + "Fifth/") << "same size, same tick";
    writeAged("..\\Out");
    EXPECT_EQ(CKQPath::PathPrj(), appFolder()) << "a pointer out of the installation, refused";
    EXPECT_EQ(CKQPath::PathPrj(), appFolder()) << "and refused again";
    std::filesystem::remove(pointer);
    EXPECT_EQ(CKQPath::PathPrj(), appFolder()) << "removed";
}

// The project folder is asked for many times in one command: a refused pointer is reported once
// while its line stays the same, and again when it changes to another refused line or comes back
// after a sound one.
TEST_F(ProjectPaths, ARefusedPointerIsReportedOncePerLine) {
    shared::CommandLine::instance().clear();
    const auto reports = [] {
        const std::string transcript = shared::CommandLine::instance().transcript();
        int count = 0;
        // Counts each quoted "Project.rar" in the transcript, one per report.
        for (std::size_t at = transcript.find("\"Project.rar\""); at != std::string::npos;
             at = transcript.find("\"Project.rar\"", at + 1))
            ++count;
        return count;
    };
    const std::string pointer = (app / "Project.rar").string();
    const auto askTwice = [&](const std::string& bytes) {
        writeBytes(pointer, bytes);
        for (int k = 0; k < 2; ++k)
            CKQPath::PathPrj();
    };
    // Two asks and the same refused line: 1 report; the same line written again: still 1; another
    // refused line: 2; a sound pointer and then a refused line once more: 3.
    askTwice("..\\Out");
    EXPECT_EQ(reports(), 1);
    askTwice("..\\Out");
    EXPECT_EQ(reports(), 1) << "written again with the same line";
    askTwice("/tmp/Elsewhere");
    EXPECT_EQ(reports(), 2) << "another refused line";
    askTwice("Demo");
    askTwice("/tmp/Elsewhere");
    EXPECT_EQ(reports(), 3) << "refused again after a sound pointer";
}

class SmallSettings : public StoreProject {
protected:
    // Points the project at "Projects/Demo", so settings go to "KORVA.ini" in that folder.
    SmallSettings() { pointAt("Projects\\Demo", "Projects/Demo"); }
    std::string settings() const { return readBytes(projectFile("KORVA.ini")); }
};

TEST_F(SmallSettings, DefaultIsWrittenBackWhenTheKeyIsMissingOrEmpty) {
    struct Case {
        const char* name;
        std::string before; // the file's contents before the call
        std::string def;
        std::string result;
        std::string stored; // the key's line afterwards
    };
    // A missing or empty key takes the default and stores it, even an empty one (stored as "W=");
    // a stored value is returned and left alone.
    const Case cases[] = {
        {"missing key", "", "300", "300", "W=300"},
        {"empty value", "[QJLINE]\r\nW=\r\n", "300", "300", "W=300"},
        {"empty default on a missing key", "", "", "", "W="},
        {"stored value wins", "[QJLINE]\r\nW=150\r\n", "300", "150", "W=150"},
    };
    for (const Case& c : cases) {
        writeBytes(projectFile("KORVA.ini"), c.before);
        EXPECT_EQ(KQdbDef::ini_DEFString(c.def, "W", "QJLINE"), c.result) << c.name;
        // The section is in the file after every call, whether or not it was there before.
        EXPECT_NE(settings().find("[QJLINE]"), std::string::npos) << c.name;
        EXPECT_NE(settings().find(c.stored), std::string::npos) << c.name << ": " << settings();
    }
}

TEST_F(SmallSettings, SetStoresTheValueForTheNextRead) {
    EXPECT_EQ(KQdbDef::ini_SETString("二层", "FLOOR", "FNUMLINE"), "二层");
    // The value set just before wins over the default "一层".
    EXPECT_EQ(KQdbDef::ini_DEFString("一层", "FLOOR", "FNUMLINE"), "二层");
}

TEST_F(SmallSettings, SettingsFromAWindowsProjectReadInGbk) {
    // A settings file written in GBK is read back as UTF-8 text.
    writeBytes(projectFile("KORVA.ini"), os::utf8ToGbk("[FCLEADER]\r\nTEXT=吸顶喇叭\r\n"));
    EXPECT_EQ(KQdbDef::ini_DEFString("x", "TEXT", "FCLEADER"), "吸顶喇叭");
}

TEST_F(SmallSettings, AFailedWriteStillAnswersWithTheValue) {
    // The pointer names a folder that does not exist, so nothing can be written there.
    writeBytes((app / "Project.rar").string(), "Missing");
    EXPECT_EQ(KQdbDef::ini_SETString("5", "K", "S"), "5");
    EXPECT_EQ(KQdbDef::ini_DEFString("7", "K", "S"), "7");
    // Neither call creates the missing folder.
    EXPECT_FALSE(std::filesystem::exists(app / "Missing"));
}

} // namespace
