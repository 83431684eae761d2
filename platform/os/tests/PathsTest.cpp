/*
 * Covers the path handling that lets paths written with backslashes and in any letter case reach
 * files on a case-sensitive file system. That means separator normalisation, wildcard matching,
 * case resolution against the entries that exist, the file operations that take such paths, and
 * the guard that recognises the root or the home folder under any spelling. Each test works in its
 * own temporary folder.
 */
#include "os/Paths.h"
#include "os/Files.h"
#include "os/Wildcard.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::TempFolder;

TEST(PathsTest, BackslashesAreSeparatorsAndRunsCollapse) {
    // Both kinds of separator become one slash, and runs of them collapse to one. A trailing
    // separator stays, and a leading double backslash becomes a single leading slash.
    const std::pair<const char*, const char*> cases[] = {
        {"a\\b\\c.ini", "a/b/c.ini"},
        {"/p//q\\\\\\r/", "/p/q/r/"},
        {"\\\\srv\\share", "/srv/share"},
        {"\\KORVA.ini", "/KORVA.ini"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(os::normalizeSeparators(path), expected) << path;
}

TEST(PathsTest, WildcardsMatchAsTheHostsFileSearch) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Matching ignores letter case and must cover the whole name. ? stands for one character
    // rather than one byte, *.* also matches a name without a dot, and an empty pattern matches
    // nothing.
    const Case cases[] = {
        {"a.dwg", "*.dwg", true},      {"A.DWG", "*.dwg", true},
        {"a.dwg.bak", "*.dwg", false}, {"c", "*.*", true},
        {"a.b", "*.*", true},          {"图框.dwg", "??.dwg", true},
        {"图框.dwg", "?.dwg", false},  {"abc", "a*c", true},
        {"abcd", "a*c", false},        {"x", "", false},
        {"shapes.shx", "*.shx", true}, {"aXbXc", "*X*X*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::matchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(PathsTest, ResolvesTheOneEntryDifferingOnlyInCase) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "Proj");
    folder.write("Proj/KORVA.db", "x");

    EXPECT_EQ(os::resolvePath(folder / "proj\\korva.DB"), folder / "Proj/KORVA.db");
    EXPECT_EQ(os::resolvePath(folder / "Proj/KORVA.db"), folder / "Proj/KORVA.db");
    // A name that does not exist is kept, below the existing folders it resolved.
    EXPECT_EQ(os::resolvePath(folder / "PROJ\\new\\x.ini"), folder / "Proj/new/x.ini");
    EXPECT_TRUE(os::pathExists(folder / "proj//korva.db"));
    EXPECT_TRUE(os::isFolder(folder / "PROJ\\"));
}

TEST(PathsTest, AmbiguousCaseIsNotGuessed) {
    TempFolder folder;
    folder.write("a.txt", "1");
    folder.write("A.TXT", "2");
    // With two entries differing only in case, an exact spelling resolves to itself. Any other
    // spelling is kept as given and found nowhere, rather than guessed.
    EXPECT_EQ(os::resolvePath(folder / "A.txt"), folder / "A.txt");
    EXPECT_FALSE(os::pathExists(folder / "A.txt"));
    EXPECT_EQ(os::resolvePath(folder / "A.TXT"), folder / "A.TXT");
}

TEST(PathsTest, OpenListCreateAndDeleteTakeBackslashes) {
    TempFolder folder;
    const std::string base = folder.path() + "/";
    EXPECT_TRUE(os::createFolder(base + "Sub"));
    {
        os::FileHandle file = os::openFile(base + "sub\\Data.TXT", "wb");
        ASSERT_TRUE(file);
    }
    folder.write("Sub/b.txt", "");
    const std::vector<os::FolderEntry> entries = os::listFolder(base + "SUB\\");
    ASSERT_EQ(entries.size(), 2u);
    // The listing is in case-insensitive name order: b.txt comes before Data.TXT, which byte order
    // would reverse.
    EXPECT_EQ(entries[0].name, "b.txt");
    EXPECT_EQ(entries[1].name, "Data.TXT");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_TRUE(os::removeEntry(base + "sub\\data.txt"));
    EXPECT_TRUE(os::removeTree(base + "SUB"));
    EXPECT_FALSE(os::pathExists(base + "Sub"));
}

// Only the guard is asked here: nothing is deleted.
TEST(PathsTest, RootAndHomeAreFoundUnderAnySpelling) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "a/b");
    std::filesystem::create_directory_symlink("/", folder / "a/root");
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home && *home);
    const std::string under = std::string(home) + "/..";
    // Every spelling of the root counts: repeated or backslash separators, . and .. steps, and a
    // symbolic link to it, also when reached through a differently cased folder. So do the home
    // folder and any folder above it. folder/a/b/.. names folder/a, so it does not count.
    const std::pair<std::string, bool> cases[] = {
        {"/", true},
        {"/.", true},
        {"//", true},
        {"/./.", true},
        {"/tmp/..", true},
        {"\\.\\", true},
        {"\\tmp\\..\\", true},
        {"/tmp/../tmp/..", true},
        {folder / "a/root", true},
        {folder / "a/root/.", true},
        {folder / "A/b/../root", true},
        {home, true},
        {std::string(home) + "/.", true},
        {under, true}, // holds the home folder
        {folder / "a", false},
        {folder / "a/b/..", false},
        {folder / "a\\b", false},
    };
    for (const auto& [path, protectedPath] : cases)
        EXPECT_EQ(os::holdsRootOrHome(path), protectedPath) << path;
}

TEST(PathsTest, ReplacingAFileKeepsItWhenTheWriteCannotHappen) {
    TempFolder folder;
    folder.write("a.ini", "old");
    // The existing a.ini is found through its upper-case spelling and rewritten; no second file is
    // made.
    EXPECT_TRUE(os::replaceFile(folder / "A.INI", "new"));
    EXPECT_EQ(folder.read("a.ini"), "new");

    ASSERT_TRUE(os::setReadOnly(folder / "a.ini", true));
    EXPECT_EQ(os::isReadOnly(folder / "a.ini"), true);
    EXPECT_FALSE(os::replaceFile(folder / "a.ini", "lost"));
    EXPECT_EQ(folder.read("a.ini"), "new");
    ASSERT_TRUE(os::setReadOnly(folder / "a.ini", false));

    EXPECT_FALSE(os::replaceFile(folder / "missing/a.ini", "x"));
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u); // no scratch file left behind
    // isReadOnly gives no value at all for a path that does not exist, rather than false.
    EXPECT_FALSE(os::isReadOnly(folder / "none").has_value());
}

} // namespace
