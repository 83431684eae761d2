// Module paths, temporary files, GUIDs, the clock and the user's login name.
#include "os/Clock.h"
#include "os/Files.h"
#include "os/Guid.h"
#include "os/ModulePath.h"
#include "os/NumberText.h"
#include "os/TempFiles.h"
#include "os/UserAccount.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pwd.h>
#include <set>
#include <string>

namespace {

using testsupport::ScopedEnvironment;

TEST(ModulePathTest, FindsTheFileOfALoadedModule) {
    // This function lives in the platform library, which the test program links.
    void* platform = os::moduleContaining(reinterpret_cast<const void*>(&os::parseInt));
    ASSERT_NE(platform, nullptr);
    const std::string file = os::moduleFilePath(platform);
    // The path is absolute and names the library's own file.
    EXPECT_TRUE(file.starts_with("/"));
    EXPECT_TRUE(file.ends_with("/libcadplatform.so")) << file;

    // The program's own code has the null handle, whose file is the program.
    static const int local = 0;
    // An address inside the test program itself yields a null handle, and a null handle resolves
    // to the program's executable.
    EXPECT_EQ(os::moduleContaining(&local), nullptr);
    EXPECT_TRUE(os::moduleFilePath(nullptr).ends_with("/os_tests"));
}

TEST(TempFilesTest, CreatesUniqueFilesAndFolders) {
    const std::string first = os::createTempFile("kq层x");
    const std::string second = os::createTempFile("kq");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with(os::tempFolder() + "kq")) << first;
    // The prefix is shortened to whole characters, so the multi-byte character is dropped entirely
    // rather than split.
    EXPECT_EQ(first.find("层"), std::string::npos); // three bytes cut on a character boundary
    EXPECT_TRUE(first.ends_with(".tmp"));
    EXPECT_TRUE(os::pathExists(first));
    EXPECT_TRUE(os::removeEntry(first));
    EXPECT_TRUE(os::removeEntry(second));
    // A prefix cannot lead out of the temporary folder.
    const std::string escaped = os::createTempFile("../x");
    // The slash is removed from the prefix, so "../x" becomes "..x" and the file still lands
    // directly in the temporary folder.
    EXPECT_TRUE(escaped.starts_with(os::tempFolder() + "..x")) << escaped;
    os::removeEntry(escaped);

    const std::string folder = os::createTempFolder("dir");
    ASSERT_FALSE(folder.empty());
    // Folders come back with a trailing "/", ready for names to be appended.
    EXPECT_TRUE(folder.ends_with("/"));
    EXPECT_TRUE(os::isFolder(folder));
    EXPECT_TRUE(os::listFolder(folder).empty());
    os::removeTree(folder);
}

TEST(GuidTest, NewGuidsAreRandomVersionFour) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) {
        const os::Guid guid = os::newGuid();
        EXPECT_FALSE(guid.isNull());
        // The top four bits of data3 hold the version, 4. The top two bits of data4[0] must be
        // binary 10, the RFC 4122 variant.
        EXPECT_EQ(guid.data3 >> 12, 4);
        EXPECT_EQ(guid.data4[0] & 0xC0, 0x80);
        seen.insert(guid.data1);
    }
    // Among eight new GUIDs, at least two must differ in data1, which catches a generator that
    // repeats itself.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_TRUE(os::Guid{}.isNull());
}

TEST(ClockTest, TestsCanFixTheTime) {
    const os::LocalTime fixed{2006, 3, 15, 9, 30, 5, 250, 3};
    // After fix, now returns the fixed time until release puts the real clock back.
    os::Clock::fix(fixed);
    EXPECT_EQ(os::Clock::now(), fixed);
    os::Clock::release();
    const os::LocalTime now = os::Clock::now();
    // The real time can only be checked loosely.
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

// A user id that no account of the machine has.
constexpr uid_t kNoAccount = 2'000'000'123;

TEST(UserAccountTest, AnIdWithoutAnAccountTakesTheEnvironmentsName) {
    // Precondition: the id really has no account, otherwise the account name would win over the
    // environment.
    ASSERT_EQ(::getpwuid(kNoAccount), nullptr) << "an account has the id the test takes for none";
    struct Case {
        const char* user;
        const char* logname;
        const char* name;
    };
    const Case cases[] = {
        {"designer", "logged-in", "designer"},
        {nullptr, "logged-in", "logged-in"},
        {"", "logged-in", "logged-in"}, // an empty name names nobody
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user ? c.user : "(unset)") + " " + (c.logname ? c.logname : "(unset)"));
        // Each case sets or unsets USER and LOGNAME, null meaning unset, and restores them at the
        // end of the iteration. USER wins over LOGNAME, an empty value counts as unset, and with
        // neither set the name is empty.
        const ScopedEnvironment user("USER", c.user), logname("LOGNAME", c.logname);
        EXPECT_EQ(os::UserAccount::nameOf(kNoAccount), c.name);
    }
}

TEST(UserAccountTest, AnAccountsNameComesBeforeTheEnvironments) {
    const ScopedEnvironment user("USER", "designer"), logname("LOGNAME", "logged-in");
    // Id 0 has the account "root", and that name wins over both variables.
    EXPECT_EQ(os::UserAccount::nameOf(0), "root");
}

TEST(UserAccountTest, NamesTheAccountUnlessATestFixesTheName) {
    const ScopedEnvironment user("USER", "designer"), logname("LOGNAME", "logged-in");
    // loginName follows the account of the effective user id, not USER or LOGNAME.
    const std::string own = os::UserAccount::nameOf(::geteuid());
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(os::UserAccount::loginName(), own);
    // fix overrides the name until release. Non-ASCII names are kept as given.
    os::UserAccount::fix("设计师");
    EXPECT_EQ(os::UserAccount::loginName(), "设计师");
    os::UserAccount::release();
    EXPECT_EQ(os::UserAccount::loginName(), own);
}

} // namespace
