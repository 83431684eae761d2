// Writing a file whole (os::replaceFile): the file that changes is the one the user shares, keeps
// its owner and mode, and is written only where the user may write it.
#include "os/Files.h"
#include "os/tests/OrdinaryUser.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

struct WriteCase {
    const char* name;
    // Prepares the folder; the path to write.
    std::function<std::string(const TempFolder&)> setUp;
    // Writes "new" to the path; whether that succeeded.
    std::function<bool(const std::string&)> write;
    bool written;
    // What must hold afterwards.
    std::function<void(const TempFolder&)> check;
    bool needsSuperuser = false; // to give a file to another user
};

bool replace(const std::string& path) {
    return os::replaceFile(path, "new");
}

bool replaceAsOrdinaryUser(const std::string& path) {
    return testsupport::runAsOrdinaryUser([&path] { return os::replaceFile(path, "new") ? 1 : 0; }) == 1;
}

const WriteCase kCases[] = {
    {"a symbolic link is written through to the shared file",
     [](const TempFolder& f) {
         fs::create_directory(f / "shared");
         f.write("shared/common.ini", "old");
         fs::create_directory(f / "project");
         fs::create_symlink("../shared/common.ini", f / "project/common.ini");
         return f / "project/COMMON.ini";
     },
     replace, true,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("shared/common.ini"), "new");
         EXPECT_TRUE(fs::is_symlink(f / "project/common.ini"));
         EXPECT_EQ(os::listFolder(f / "project").size(), 1u);
     }},
    {"a read-only file in a writable folder is refused",
     [](const TempFolder& f) {
         const std::string file = f.write("a.ini", "old");
         ::chmod(file.c_str(), 0444);
         return file;
     },
     replace, false, [](const TempFolder& f) { EXPECT_EQ(f.read("a.ini"), "old"); }},
    {"a file with a second name keeps it",
     [](const TempFolder& f) {
         const std::string file = f.write("a.ini", "old");
         fs::create_hard_link(file, f / "b.ini");
         return file;
     },
     replace, true,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("a.ini"), "new");
         EXPECT_EQ(f.read("b.ini"), "new");
     }},
    {"the owner and the mode are kept",
     [](const TempFolder& f) {
         const std::string file = f.write("a.ini", "old");
         testsupport::giveToOrdinaryUser(file, 0640);
         return file;
     },
     replace, true,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("a.ini"), "new");
         const struct stat status = statusOf(f / "a.ini");
         EXPECT_EQ(status.st_uid, testsupport::ordinaryUser().uid);
         EXPECT_EQ(status.st_gid, testsupport::ordinaryUser().gid);
         EXPECT_EQ(status.st_mode & 07777, 0640u);
     },
     true},
    {"another user's file in a folder anyone may write is refused",
     [](const TempFolder& f) {
         ::chmod(f.path().c_str(), 0777);
         const std::string file = f.write("a.ini", "old");
         ::chmod(file.c_str(), 0644);
         return file;
     },
     replaceAsOrdinaryUser, false,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("a.ini"), "old");
         EXPECT_EQ(statusOf(f / "a.ini").st_uid, ::geteuid());
         EXPECT_EQ(os::listFolder(f.path()).size(), 1u);
     },
     true},
    {"scratch files of a stopped write are removed, a running one's kept",
     [](const TempFolder& f) {
         f.write("a.ini.~999999999-Ab12Cd", "stopped writer");
         f.write("a.ini.~" + std::to_string(::getpid()) + "-Ab12Cd", "running writer");
         f.write("a.ini.~backup", "the user's own");
         return f.write("a.ini", "old");
     },
     replace, true,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("a.ini"), "new");
         EXPECT_FALSE(os::pathExists(f / "a.ini.~999999999-Ab12Cd"));
         EXPECT_TRUE(os::pathExists(f / ("a.ini.~" + std::to_string(::getpid()) + "-Ab12Cd")));
         EXPECT_TRUE(os::pathExists(f / "a.ini.~backup"));
     }},
    // The superuser too: a folder whose mode lets nobody write takes no new file and no new folder.
    {"a new file in a folder nobody may write is refused",
     [](const TempFolder& f) {
         fs::create_directory(f / "locked");
         ::chmod((f / "locked").c_str(), 0555);
         return f / "locked/new.ini";
     },
     replace, false, [](const TempFolder& f) { EXPECT_TRUE(os::listFolder(f / "locked").empty()); }},
    {"a new folder in a folder nobody may write is refused",
     [](const TempFolder& f) {
         fs::create_directory(f / "locked");
         ::chmod((f / "locked").c_str(), 0555);
         return f / "locked/blkbmp";
     },
     [](const std::string& path) { return os::createFolder(path); }, false,
     [](const TempFolder& f) { EXPECT_TRUE(os::listFolder(f / "locked").empty()); }},
    {"a new file is created with the default mode", [](const TempFolder& f) { return f / "new.ini"; },
     replace, true,
     [](const TempFolder& f) {
         EXPECT_EQ(f.read("new.ini"), "new");
         EXPECT_EQ(os::listFolder(f.path()).size(), 1u);
     }},
};

TEST(FileWriteTest, ReplacesTheFileTheUserMeans) {
    for (const WriteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.needsSuperuser && ::geteuid() != 0) {
            // An ordinary user cannot give a file to another user; the superuser's run covers it.
            continue;
        }
        TempFolder folder;
        const std::string path = c.setUp(folder);
        EXPECT_EQ(c.write(path), c.written);
        c.check(folder);
    }
}

// A writable file in a folder that may not change cannot be replaced by a new one: the same file is
// rewritten, and nothing is added to the folder.
TEST(FileWriteTest, AFileInAReadOnlyFolderIsRewrittenInPlace) {
    TempFolder folder;
    fs::create_directory(folder / "locked");
    const std::string file = folder.write("locked/a.ini", "a longer old content");
    const ino_t inode = statusOf(file).st_ino;
    ::chmod((folder / "locked").c_str(), 0555);
    EXPECT_TRUE(os::replaceFile(file, "short"));
    EXPECT_EQ(statusOf(file).st_ino, inode);
    EXPECT_EQ(folder.read("locked/a.ini"), "short");
    EXPECT_EQ(os::listFolder(folder / "locked").size(), 1u);
    ::chmod((folder / "locked").c_str(), 0755);
}

} // namespace
