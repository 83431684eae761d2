/*
 * Exercises CRegister's reads and writes of text and 32-bit numbers against a registry redirected
 * into a temporary folder. Before each test the fixture writes two texts and a number under one
 * key, and afterwards it clears the folder setting, so every test starts from the same three
 * values.
 */
#include "services/CRegister.h"
#include "services/tests/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using os::RegistryRoot;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

class CRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is redirected before any write so the values land in the test's own folder;
        // TearDown passes an empty path.
        os::setRegistryFolder(m_folder.path());
        ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\Tools", "Name", "abc"), 1);
        ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\Tools", "Count", std::uint32_t{42}), 1);
        ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\Tools", "Short", "ab"), 1);
    }
    void TearDown() override { os::setRegistryFolder({}); }

    testsupport::TempFolder m_folder;
};

TEST_F(CRegisterTest, TextReadsTellAMissingKeyFromAMissingValue) {
    const struct {
        const char* subKey;
        const char* name;
        int result;
        const char* text;
    } cases[] = {
        {"Software\\Nowhere", "Name", -1, "default"}, {"Software\\Tools", "Other", -2, "default"},
        {"Software\\Tools", "Count", -2, "default"},  {"Software\\Tools", "Name", 4, "abc"},
        {"software\\TOOLS", "NAME", 4, "abc"},
    };
    for (const auto& c : cases) {
        char buffer[32] = "untouched";
        EXPECT_EQ(CRegister::GetRegister(kUser, c.subKey, c.name, "default", buffer, sizeof buffer), c.result)
            << c.subKey << " " << c.name;
        EXPECT_STREQ(buffer, c.text) << c.subKey << " " << c.name;
    }
}

TEST_F(CRegisterTest, TextReadsNeverWritePastTheBuffer) {
    ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\Tools", "Long", "电缆桥架"), 1);
    char buffer[8] = "1234567";
    // In UTF-8 each of these characters takes three bytes, so the stored text does not fit in
    // seven bytes. The default is cut to two whole characters plus the terminator: six bytes and a
    // zero.
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Long", "默认值", buffer, 7), -2);
    EXPECT_STREQ(buffer, "默认");
    EXPECT_EQ(buffer[7], '\0');

    char exact[4];
    // A buffer exactly as long as the text and its terminator is enough.
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Name", "", exact, sizeof exact), 4);
    EXPECT_STREQ(exact, "abc");
}

TEST_F(CRegisterTest, NumberReadsGiveTheStoredNumberOrTheDefault) {
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Count", 7u), 42u);
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Missing", 7u), 7u);
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Nowhere", "Count", 7u), 7u);
    // A text of up to four bytes, its zero byte included, lands over the default's low bytes.
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Name", 0xAABBCCDDu), 0x00636261u);
    // "ab" is stored as the three bytes 61 62 00, which replace the default's low three bytes and
    // leave its top byte AA.
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Short", 0xAABBCCDDu), 0xAA006261u);
    // A longer value is not read.
    ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\Tools", "Long", "abcd"), 1);
    // "abcd" with its terminator is five bytes, more than a 32-bit number holds, so the default
    // comes back.
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\Tools", "Long", 7u), 7u);
}

TEST_F(CRegisterTest, WritingANumberCreatesTheKey) {
    // Missing keys along the path are created, and a value above the signed 32-bit range
    // round-trips unchanged.
    ASSERT_EQ(CRegister::SetRegister(kUser, "Software\\New\\Deep", "Size", std::uint32_t{4000000000u}), 1);
    EXPECT_EQ(CRegister::GetRegister(kUser, "Software\\New\\Deep", "Size", 0u), 4000000000u);
    // A path with an empty component between two backslashes is refused with 0.
    EXPECT_EQ(CRegister::SetRegister(kUser, "Software\\\\Bad", "Size", std::uint32_t{1}), 0);
}

} // namespace
