/*
 * Exercises the CKQFile path and folder helpers through GoogleTest. Table cases check the text
 * operations on separators, parent folders, names and extensions, along with the IsPath and
 * IsFileName checks. Fixture tests build a temporary tree in a TempFolder and check listing,
 * searching, creating, deleting and read-only changes against it. The expected results show that
 * backslashes come back as forward slashes, and that relative, dotted or doubled-separator paths
 * are refused. The home-folder test changes the HOME environment variable and restores or unsets
 * it before it ends.
 */
#include "services/CKQFile.h"

#include "os/FileError.h"
#include "os/Files.h"
#include "os/ModulePath.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using testsupport::TempFolder;
using Strings = cad::StringArray;

TEST(CKQFileTest, FolderTexts) {
    // Each case pairs an operation, wrapped to take and return a std::string, with its input and
    // expected text; the name is only printed when a case fails.
    struct Case {
        std::function<std::string(const std::string&)> operation;
        const char* name;
        const char* path;
        const char* result;
    };
    // GetUpLevelDirectory is wrapped in a lambda so it fits the Case's std::function signature.
    const auto up = [](const std::string& p) { return CKQFile::GetUpLevelDirectory(p); };
    // AddDirSep changes its argument in place, so the lambda copies the input and returns the
    // copy.
    const auto addSep = [](const std::string& p) {
        std::string path = p;
        CKQFile::AddDirSep(path);
        return path;
    };
    // In the expected texts every separator is '/'. A root or a bare name has no parent and gives
    // an empty string. AddDirSep collapses trailing separators to one and leaves an empty string
    // empty. GetPathFromFileName gives "/" for a name with no folder.
    const Case cases[] = {
        // The module folder's two separators: once up is the folder itself, twice its parent.
        {up, "up", "D:\\Prog\\\\", "D:/Prog/"},
        {up, "up", "D:/Prog/", "D:/"},
        {up, "up", "/opt/kq//", "/opt/kq/"},
        {up, "up", "/opt/kq/", "/opt/"},
        {up, "up", "/opt/", "/"},
        {up, "up", "C:\\a\\b", "C:/a/"},
        {up, "up", "C:\\a\\b\\", "C:/a/"},
        {up, "up", "C:\\", ""},
        {up, "up", "/", ""},
        {up, "up", "abc", ""},
        {addSep, "AddDirSep", "C:\\a\\\\\\", "C:/a/"},
        {addSep, "AddDirSep", "/a/b", "/a/b/"},
        {addSep, "AddDirSep", "", ""},
        {CKQFile::GetPathFromFileName, "GetPathFromFileName", "C:\\a\\b.txt", "C:/a/"},
        {CKQFile::GetPathFromFileName, "GetPathFromFileName", "/项目/图纸/a.dwg", "/项目/图纸/"},
        {CKQFile::GetPathFromFileName, "GetPathFromFileName", "b.txt", "/"},
        {CKQFile::GetNameFromFileName, "GetNameFromFileName", "C:\\a\\b.txt", "b.txt"},
        {[](const std::string& p) { return CKQFile::GetFileExt(p.c_str()); }, "GetFileExt", "/d/a.b.txt",
         ".txt"},
        {[](const std::string& p) { return CKQFile::GetFileExt(p.c_str()); }, "GetFileExt", "/d.x/a", ""},
        {[](const std::string& p) { return CKQFile::GetFileNameNOex(p.c_str()); }, "GetFileNameNOex",
         "/d/a.b.txt", "a.b"},
        {[](const std::string& p) { return CKQFile::GetFileName(p.c_str()); }, "GetFileName",
         "D:\\工程\\图框.dwg", "图框.dwg"},
    };
    // The name and the input go into the failure message, so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(c.operation(c.path), c.result) << c.name << " " << c.path;
    EXPECT_EQ(CKQFile::GetUpLevelDirectory("C:\\a\\b"), "C:/a/"); // a literal is a path, not a module
}

// Both checks return 1 or 0. Paths that start with '/' are accepted, while '..', '.', doubled
// separators and an empty string are refused.
TEST(CKQFileTest, IsPathAndIsFileName) {
    const std::pair<const char*, int> paths[] = {
        {"/b", 1},     {"/a/../b", 0}, {"b", 0}, {"/a\\b", 1}, {"/a//b", 0},
        {"/a/./b", 0}, {"/a/", 1},     {"", 0},  {"C:\\b", 0}, // a drive path is not absolute here
    };
    for (const auto& [path, result] : paths)
        EXPECT_EQ(CKQFile::IsPath(path), result) << path;

    // IsFileName also refuses a trailing separator and the characters ':', '*', '?', '<' and '|',
    // but accepts non-ASCII names and a backslash inside an absolute path.
    const std::pair<const char*, int> names[] = {
        {"/a/b.txt", 1},  {"b.txt", 1}, {"a:b", 0},          {"/a//b", 0}, {"/a/", 0},
        {"", 0},          {"a*b", 0},   {"a?.txt", 0},       {"a<b", 0},   {"图纸.dwg", 1},
        {"/a\\b.txt", 1}, {"a|b", 0},   {"C:\\a\\b.txt", 0}, // drive paths are not absolute here
    };
    for (const auto& [name, result] : names)
        EXPECT_EQ(CKQFile::IsFileName(name), result) << name;
}

TEST(CKQFileTest, ModuleFolderEndsInTwoSeparators) {
    // The module holding ui::messageBox is found from that function's address, so the test needs
    // no file name of its own.
    void* platform = os::moduleContaining(reinterpret_cast<const void*>(&ui::messageBox));
    const std::string file = os::moduleFilePath(platform);
    const std::string folder = CKQFile::GetDirectory(platform);
    // GetDirectory ends the folder in two separators, e.g. a module /opt/kq/lib.so gives
    // /opt/kq//, and one step up from it gives /opt/kq/.
    EXPECT_EQ(folder, file.substr(0, file.rfind('/') + 1) + "/");
    EXPECT_EQ(CKQFile::GetUpLevelDirectory(folder), file.substr(0, file.rfind('/') + 1));
    const std::string own = file.substr(0, file.rfind('/'));
    // The module-pointer overload goes to the folder's parent: own drops the file name and the
    // expected text drops the last folder, so /opt/kq/lib.so gives /opt/.
    EXPECT_EQ(CKQFile::GetUpLevelDirectory(platform), own.substr(0, own.rfind('/') + 1));
}

// Builds a fresh tree for each test: d holds d.dwg, x.DWG, x.dwg.bak, a.b.txt and an
// extension-less file c, with sub/s.dwg and sub/deeper/t.dwg below it; the TempFolder owns the
// tree.
class CKQFileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "d/sub/deeper");
        folder.write("d/d.dwg", "");
        folder.write("d/x.DWG", "");
        folder.write("d/x.dwg.bak", "");
        folder.write("d/sub/s.dwg", "");
        folder.write("d/sub/deeper/t.dwg", "");
        folder.write("d/a.b.txt", "");
        folder.write("d/c", "");
        // Clears the recorded message boxes so that a test can assert its own calls showed none.
        ui::clearShownMessageBoxes();
    }

    TempFolder folder;
};

TEST_F(CKQFileFolderTest, GetAllFilesInPath) {
    // The extension match ignores case and skips x.dwg.bak. Flag 0 reads only the folder, and flag
    // 1 walks its subfolders too. Found paths are appended after the existing elements.
    const std::string d = folder / "d";
    Strings files{"kept"};
    // The return is 3 although two files match: it equals the array's size, which includes the
    // kept element.
    EXPECT_EQ(CKQFile::GetAllFilesInPath(files, d, "dwg", 0), 3);
    EXPECT_EQ(files, (Strings{"kept", d + "/d.dwg", d + "/x.DWG"}));

    files.clear();
    CKQFile::GetAllFilesInPath(files, d + "/", "DWG", 1);
    EXPECT_EQ(files, (Strings{d + "/d.dwg", d + "/x.DWG", d + "/sub/s.dwg", d + "/sub/deeper/t.dwg"}));

    files.clear();
    // With "*.*" folders are listed as well, sub/deeper among them, in name order.
    CKQFile::GetAllFilesInPath(files, folder / "d/sub", "*.*", 0);
    EXPECT_EQ(files, (Strings{d + "/sub/deeper", d + "/sub/s.dwg"}));

    files.clear();
    // A relative folder, or one that goes through '..', gives 0.
    EXPECT_EQ(CKQFile::GetAllFilesInPath(files, "relative/d", "dwg", 1), 0);
    EXPECT_EQ(CKQFile::GetAllFilesInPath(files, folder / "d/../d", "dwg", 1), 0);
}

TEST_F(CKQFileFolderTest, FindFilesAndFolders) {
    // FindFile returns bare names and replaces the array's contents, so "old" is gone; the folder
    // is found under the name "D" too.
    Strings names{"old"};
    EXPECT_EQ(CKQFile::FindFile(names, folder / "D", "*.dwg"), 2);
    EXPECT_EQ(names, (Strings{"d.dwg", "x.DWG"}));
    EXPECT_EQ(CKQFile::FindFile(names, folder / "d/", "*.*"), 5);
    // Only names of the folder are matched: a pattern cannot reach outside it.
    EXPECT_EQ(CKQFile::FindFile(names, folder / "d/sub", "../*.dwg"), 0);

    // FindFileNOex drops the last extension, so a.b.txt gives a.b; c has none and comes back as it
    // is.
    EXPECT_EQ(CKQFile::FindFileNOex(names, folder / "d", "*.txt"), 1);
    EXPECT_EQ(names, (Strings{"a.b"}));
    EXPECT_EQ(CKQFile::FindFileNOex(names, folder / "d", "c"), 1);
    EXPECT_EQ(names, (Strings{"c"}));

    // FinePath lists subfolder names and cuts a name at a dot, so v1.2 comes back as v1.
    std::filesystem::create_directory(folder / "d/v1.2");
    EXPECT_EQ(CKQFile::FinePath(names, folder / "d"), 2);
    EXPECT_EQ(names, (Strings{"sub", "v1"}));
}

TEST_F(CKQFileFolderTest, CreateDirAndFile) {
    // CreateDir makes every missing level and accepts an existing folder given with a trailing
    // separator. It returns 0 for a relative path or for one that runs through a file.
    const std::string deep = folder / "x/y/z";
    EXPECT_EQ(CKQFile::CreateDir(deep), 1);
    EXPECT_TRUE(os::isFolder(deep));
    EXPECT_EQ(CKQFile::CreateDir(deep + "/"), 1);
    EXPECT_EQ(CKQFile::CreateDir("relative/x"), 0);
    EXPECT_EQ(CKQFile::CreateDir(folder / "d/c/under-a-file"), 0);

    // The backslashes are taken as separators, so the folders n and m are created before the file.
    const std::string file = folder / "n\\m\\new.ini";
    EXPECT_EQ(CKQFile::CreateDirFile(file), 1);
    EXPECT_EQ(CKQFile::ifhasFile(folder / "n/m/new.ini"), 1);
    // A second CreateDirFile on an existing file still returns 1 and leaves the file's content as
    // it was.
    folder.write("n/m/new.ini", "keep");
    EXPECT_EQ(CKQFile::CreateDirFile(file), 1);
    EXPECT_EQ(folder.read("n/m/new.ini"), "keep");
}

TEST_F(CKQFileFolderTest, DeleteDirEmptiesTheFolderReadOnlyFilesToo) {
    // With flag 0 DeleteDir empties d but keeps d itself. The read-only file neither stops it nor
    // raises a message box.
    const std::string d = folder / "d";
    ASSERT_EQ(CKQFile::SetFileReadOnly((d + "/d.dwg").c_str(), 1), 1);
    EXPECT_EQ(os::isReadOnly(d + "/d.dwg"), true);
    EXPECT_EQ(CKQFile::DeleteDir(d, 0), 1);
    EXPECT_TRUE(os::isFolder(d));
    EXPECT_TRUE(os::listFolder(d).empty());
    EXPECT_TRUE(ui::shownMessageBoxes().empty());
}

TEST_F(CKQFileFolderTest, DeleteDirDoesNotFollowLinks) {
    // The link inside d is removed as a link, and the folder it points to keeps its file.
    TempFolder outside;
    outside.write("precious.txt", "data");
    std::filesystem::create_directory_symlink(outside.path(), folder / "d/link");
    EXPECT_EQ(CKQFile::DeleteDir(folder / "d", 0), 1);
    EXPECT_EQ(outside.read("precious.txt"), "data");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "d/link")));
}

TEST_F(CKQFileFolderTest, DeleteDirRefusesTheRoot) {
    // The root, an empty path and a lone backslash all return 0.
    EXPECT_EQ(CKQFile::DeleteDir("/", 0), 0);
    EXPECT_EQ(CKQFile::DeleteDir("", 0), 0);
    EXPECT_EQ(CKQFile::DeleteFileA("\\"), 0);
}

// A folder of the test stands in for the user's home; every name of it is refused before anything
// is touched.
TEST_F(CKQFileFolderTest, NeverDeletesTheHomeFolderUnderAnyName) {
    // A link from d to home gives some of the names below a path into home that goes through the
    // link.
    std::filesystem::create_directories(folder / "home/sub");
    folder.write("home/keep.txt", "data");
    std::filesystem::create_directory_symlink(folder / "home", folder / "d/to-home");
    // HOME is saved so that it can be put back at the end, or removed if it was unset.
    const char* saved = std::getenv("HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("HOME", (folder / "home").c_str(), 1);

    // Each name reaches the home folder or a folder above it. Trailing separators, '.', '..', a
    // backslash form, a different letter case and the link all have to be recognised.
    const std::string names[] = {
        folder / "home",      folder / "home/",    folder / "home/.",    folder / "home/sub/..",
        folder / "home\\.\\", folder / "HOME",     folder / "d/to-home", folder / "d/to-home/.",
        folder / "d/../home", folder.path() + "/", folder / "d/..",      folder / "home/sub/../..",
    };
    // Every deletion form is tried on each name, and the home contents and the rest of the tree
    // are checked after every name.
    for (const std::string& name : names) {
        EXPECT_EQ(CKQFile::DeleteDir(name, 0), 0) << name;
        EXPECT_EQ(CKQFile::DeleteDir(name, 1), 0) << name;
        EXPECT_EQ(CKQFile::DeleteFileA(name), 0) << name;
        EXPECT_EQ(folder.read("home/keep.txt"), "data") << name;
        EXPECT_TRUE(os::isFolder(folder / "home/sub")) << name;
        EXPECT_TRUE(os::pathExists(folder / "d/d.dwg")) << name;
    }
    // Inside the home folder deletion works as ever.
    EXPECT_EQ(CKQFile::DeleteFileA(folder / "home/sub"), 1);

    if (saved)
        ::setenv("HOME", previous.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(CKQFileFolderTest, DeleteFileRemovesFilesAndFolders) {
    // DeleteFileA takes backslashes and finds d/c under the name d\C; a missing path returns 0.
    EXPECT_EQ(CKQFile::DeleteFileA(folder / "d\\C"), 1);
    EXPECT_EQ(CKQFile::ifhasFile(folder / "d/c"), 0);
    // With flag 1 DeleteDir removes the folder itself and not just its contents.
    EXPECT_EQ(CKQFile::DeleteDir(folder / "d/sub", 1), 1);
    EXPECT_EQ(CKQFile::ifhasFile(folder / "d/sub"), 0);
    EXPECT_EQ(CKQFile::DeleteFileA(folder / "none"), 0);
}

TEST_F(CKQFileFolderTest, ReadOnlyAttribute) {
    const std::string file = folder / "d/c";
    // SetFileReadOnly sets the attribute with 1 and clears it with 0. It returns 0 for a missing
    // file or a null name.
    EXPECT_EQ(CKQFile::SetFileReadOnly(file.c_str(), 1), 1);
    EXPECT_EQ(os::isReadOnly(file), true);
    EXPECT_EQ(CKQFile::SetFileReadOnly(file.c_str(), 0), 1);
    EXPECT_EQ(os::isReadOnly(file), false);
    EXPECT_EQ(CKQFile::SetFileReadOnly((folder / "none").c_str(), 1), 0);
    EXPECT_EQ(CKQFile::SetFileReadOnly(nullptr, 1), 0);
}

TEST(CKQFileTest, TempFiles) {
    // CreateTempFile creates the file on disk, so the test deletes it again.
    const std::string file = CKQFile::CreateTempFile("kq");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(CKQFile::ifhasFile(file), 1);
    EXPECT_EQ(CKQFile::DeleteFileA(file), 1);
}

TEST(CKQFileTest, ShapeFonts) {
    // Only .shx files are read, whatever the case of their extension. The header text sorts them:
    // a bigfont header goes to the first array, while unifont and shapes headers go to the second.
    // Other content, and a .txt file, are left out.
    TempFolder folder;
    folder.write("big.shx", "AutoCAD-86 bigfont 1.0\r\n\x1a\x01\x02");
    folder.write("uni.SHX", "AutoCAD-86 unifont 1.0\r\n\x1a");
    folder.write("shp.shx", "AutoCAD-86 shapes 1.0\r\n\x1a");
    folder.write("other.shx", "not a font\r\nbigfont");
    folder.write("big.txt", "AutoCAD-86 bigfont 1.0\r\n");
    Strings bigFonts{"kept"};
    Strings fonts;
    Strings folders{folder.path()};
    // The return is 1, bigFonts keeps its earlier element, and fonts come back in name order.
    EXPECT_EQ(CKQFile::GetFontName(bigFonts, fonts, folders), 1);
    EXPECT_EQ(bigFonts, (Strings{"kept", "big.shx"}));
    EXPECT_EQ(fonts, (Strings{"shp.shx", "uni.SHX"}));
}

} // namespace
