/*
 * Tests RegistryKey against its file-backed store. The fixture points the store at a fresh
 * temporary folder before each test and clears the setting after it, so no key, value or
 * "registry.txt" carries over between tests. The cases cover how a missing key differs from a
 * missing value, creating parent keys, matching names without regard to case, replacing values,
 * access modes, refusing bad paths, damaged, linked and read-only stores, how the store folder is
 * resolved, and the default folder taken from XDG_CONFIG_HOME.
 */
#include "os/Registry.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using os::RegistryAccess;
using os::RegistryKey;
using os::RegistryResult;
using os::RegistryRoot;
using os::RegistryValue;
using os::RegistryValueType;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { os::setRegistryFolder(m_folder); }
    // An empty path puts the store back at its default folder, which the last test relies on.
    void TearDown() override { os::setRegistryFolder({}); }

    fs::path storeFile() const { return m_folder / "registry.txt"; }

    std::string storeText() const {
        std::ifstream in(storeFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // m_temp must stay declared before m_folder: members initialise in declaration order, so
    // m_folder reads the path of a folder that already exists.
    testsupport::TempFolder m_temp;
    fs::path m_folder = m_temp.path();
};

TEST_F(RegistryTest, MissingKeyAndMissingValueAreToldApart) {
    RegistryKey key;
    // Opening a key that was never made fails with KeyNotFound and leaves the object closed.
    EXPECT_EQ(key.open(RegistryRoot::CurrentUser, "Software\\Tools", RegistryAccess::Read),
              RegistryResult::KeyNotFound);
    EXPECT_FALSE(key.isOpen());

    ASSERT_EQ(key.create(RegistryRoot::CurrentUser, "Software\\Tools", RegistryAccess::Write),
              RegistryResult::Success);
    key.close();

    ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "Software\\Tools", RegistryAccess::Read),
              RegistryResult::Success);
    RegistryValue value;
    // The key now exists, so a missing value reports ValueNotFound and not KeyNotFound.
    EXPECT_EQ(key.queryValue("Folder", value), RegistryResult::ValueNotFound);
}

// Creating "A\B\C" also makes "A" and "A\B", and only under LocalMachine. The same path under
// CurrentUser stays missing.
TEST_F(RegistryTest, CreateMakesEveryKeyAboveAndOnlyUnderItsRoot) {
    RegistryKey key;
    ASSERT_EQ(key.create(RegistryRoot::LocalMachine, "A\\B\\C", RegistryAccess::Write),
              RegistryResult::Success);
    RegistryKey parent;
    EXPECT_EQ(parent.open(RegistryRoot::LocalMachine, "A\\B", RegistryAccess::Read), RegistryResult::Success);
    // An empty path names the root key itself, which counts as existing once anything is made
    // under it.
    EXPECT_EQ(parent.open(RegistryRoot::LocalMachine, "", RegistryAccess::Read), RegistryResult::Success);
    EXPECT_EQ(parent.open(RegistryRoot::CurrentUser, "A\\B", RegistryAccess::Read),
              RegistryResult::KeyNotFound);
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndSurviveInTheFile) {
    // A backslash, non-ASCII bytes, quotes, LF and CR all have to survive being written to the
    // text store and read back.
    const std::string awkward = "C:\\数据\\\"quoted\"\nnext line\r";
    {
        RegistryKey key;
        ASSERT_EQ(key.create(RegistryRoot::CurrentUser, "Software\\Tools", RegistryAccess::Write),
                  RegistryResult::Success);
        EXPECT_EQ(key.setText("Folder", awkward), RegistryResult::Success);
        // 4000000000 is above the largest signed 32-bit value, so the number must be stored
        // unsigned.
        EXPECT_EQ(key.setNumber("Count", 4000000000u), RegistryResult::Success);
        // An empty value name sets the key's default value.
        EXPECT_EQ(key.setText("", "default"), RegistryResult::Success);
    }
    RegistryKey key;
    // Key paths and value names are matched without regard to case, so a differently cased path
    // still finds the key.
    ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "SOFTWARE\\tools", RegistryAccess::Read),
              RegistryResult::Success);
    RegistryValue value;
    ASSERT_EQ(key.queryValue("folder", value), RegistryResult::Success);
    EXPECT_EQ(value.type, RegistryValueType::Text);
    EXPECT_EQ(value.text, awkward);
    // Text data carries a terminating zero byte, so it is one byte longer than the text.
    EXPECT_EQ(value.data().size(), awkward.size() + 1);

    ASSERT_EQ(key.queryValue("COUNT", value), RegistryResult::Success);
    EXPECT_EQ(value.type, RegistryValueType::Number);
    EXPECT_EQ(value.number, 4000000000u);
    // The raw data of a Number is its four bytes.
    EXPECT_EQ(value.data(), (std::vector<unsigned char>{0x00, 0x28, 0x6b, 0xee}));

    ASSERT_EQ(key.queryValue("", value), RegistryResult::Success);
    EXPECT_EQ(value.text, "default");
}

TEST_F(RegistryTest, SettingAValueReplacesItWhateverItsType) {
    RegistryKey key;
    ASSERT_EQ(key.create(RegistryRoot::CurrentUser, "Tools", RegistryAccess::ReadWrite),
              RegistryResult::Success);
    ASSERT_EQ(key.setText("Size", "big"), RegistryResult::Success);
    // "SIZE" matches "Size" without regard to case, so the text value is replaced by a number
    // rather than kept beside it.
    ASSERT_EQ(key.setNumber("SIZE", 7), RegistryResult::Success);
    RegistryValue value;
    ASSERT_EQ(key.queryValue("size", value), RegistryResult::Success);
    EXPECT_EQ(value.type, RegistryValueType::Number);
    EXPECT_EQ(value.number, 7u);
}

TEST_F(RegistryTest, AccessFollowsHowTheKeyWasOpened) {
    RegistryKey key;
    ASSERT_EQ(key.create(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Write), RegistryResult::Success);
    RegistryValue value;
    // A key opened for Write alone may not read, even a value that does not exist.
    EXPECT_EQ(key.queryValue("x", value), RegistryResult::AccessDenied);
    ASSERT_EQ(key.setNumber("x", 1), RegistryResult::Success);

    // Calling open on an object that is already open is allowed and switches it to the new access.
    ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Read), RegistryResult::Success);
    EXPECT_EQ(key.setNumber("x", 2), RegistryResult::AccessDenied);
    ASSERT_EQ(key.queryValue("x", value), RegistryResult::Success);
    EXPECT_EQ(value.number, 1u);

    key.close();
    // After close, both reading and writing report KeyNotOpen rather than AccessDenied.
    EXPECT_EQ(key.queryValue("x", value), RegistryResult::KeyNotOpen);
    EXPECT_EQ(key.setNumber("x", 3), RegistryResult::KeyNotOpen);
}

TEST_F(RegistryTest, PathsWithAnEmptyPieceAreRefused) {
    // A leading separator, a trailing one and a doubled one each leave an empty piece in the path.
    for (const char* path : {"\\Tools", "Tools\\", "A\\\\B"}) {
        RegistryKey key;
        EXPECT_EQ(key.create(RegistryRoot::CurrentUser, path, RegistryAccess::Write), RegistryResult::BadPath)
            << path;
    }
    // A refused path must not create the store file at all.
    EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(RegistryTest, ADamagedStoreIsReportedAndNeverOverwritten) {
    // "twelve" stands where a number is expected, so the whole store fails to parse.
    const std::string damaged = "key \"HKEY_CURRENT_USER\\\\Tools\"\nnumber \"x\" twelve\n";
    std::ofstream(storeFile(), std::ios::binary) << damaged;

    RegistryKey key;
    EXPECT_EQ(key.open(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Read),
              RegistryResult::StoreUnreadable);
    // Creating another key would rewrite the store. It is refused as well, so the damaged bytes
    // stay on disk as they were.
    EXPECT_EQ(key.create(RegistryRoot::CurrentUser, "Other", RegistryAccess::Write),
              RegistryResult::StoreUnreadable);
    EXPECT_EQ(storeText(), damaged);
}

TEST_F(RegistryTest, AStoreFolderWithBackslashesOrInAnotherCaseIsTheOneOnDisk) {
    fs::create_directory(m_folder / "Config");
    std::ofstream(m_folder / "Config" / "registry.txt", std::ios::binary)
        << "key \"HKEY_CURRENT_USER\\\\Tools\"\nnumber \"Count\" 1\n";
    // One path uses a backslash and another case, the other another case and a trailing slash.
    // Both must resolve to the existing "Config" folder.
    const std::string folders[] = {m_folder.string() + "\\config", m_folder.string() + "/CONFIG/"};
    std::uint32_t count = 1;
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        os::setRegistryFolder(folder);
        RegistryKey key;
        ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "Tools", RegistryAccess::ReadWrite),
                  RegistryResult::Success);
        RegistryValue value;
        ASSERT_EQ(key.queryValue("Count", value), RegistryResult::Success);
        EXPECT_EQ(value.number, count);
        // Each pass reads the value the previous one wrote: 1, then 2. The file therefore ends
        // holding 3.
        EXPECT_EQ(key.setNumber("Count", ++count), RegistryResult::Success);
    }
    std::ifstream in(m_folder / "Config" / "registry.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("number \"Count\" 3"), std::string::npos) << text.str();
    // Only "Config" may be in the temporary folder. A second folder would mean a case variant of
    // the path was created instead of found.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1)
        << "a second store folder was made";
}

// A store shared through a symbolic link stays shared, and a read-only store is not replaced.
TEST_F(RegistryTest, WritesGoThroughALinkAndRespectAReadOnlyStore) {
    const fs::path shared = m_folder / "shared.txt";
    std::ofstream(shared, std::ios::binary) << "key \"HKEY_CURRENT_USER\\\\Tools\"\n";
    // The link target is relative, so it resolves next to the link, in m_folder.
    fs::create_symlink("shared.txt", storeFile());
    {
        RegistryKey key;
        ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Write),
                  RegistryResult::Success);
        EXPECT_EQ(key.setNumber("Count", 7), RegistryResult::Success);
    }
    // Writing also records the root key as a line of its own, ahead of "Tools".
    const std::string written =
        "key \"HKEY_CURRENT_USER\"\nkey \"HKEY_CURRENT_USER\\\\Tools\"\nnumber \"Count\" 7\n";
    // The store is written through the link: the link stays a link and shared.txt receives the new
    // text.
    EXPECT_TRUE(fs::is_symlink(storeFile()));
    EXPECT_EQ(storeText(), written);

    // Removing write permission for everyone makes the next write fail.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RegistryKey key;
    ASSERT_EQ(key.open(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Write), RegistryResult::Success);
    EXPECT_EQ(key.setNumber("Count", 8), RegistryResult::StoreUnwritable);
    EXPECT_EQ(storeText(), written);
    // The two entries are shared.txt and the link. A failed write leaves no scratch file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

TEST_F(RegistryTest, TheDefaultFolderIsUnderTheUsersConfigurationFolder) {
    os::setRegistryFolder({});
    // The value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    // With no folder set, the store lives in a "cadhost" folder under XDG_CONFIG_HOME.
    EXPECT_EQ(os::registryFolder(), m_folder / "cadhost");

    RegistryKey key;
    EXPECT_EQ(key.create(RegistryRoot::CurrentUser, "Tools", RegistryAccess::Write), RegistryResult::Success);
    EXPECT_TRUE(fs::exists(m_folder / "cadhost" / "registry.txt"));

    // The variable is put back as it was, or removed if it was unset, so later tests see the real
    // environment.
    if (saved)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
