/*
 * Checks text conversions between byte strings, 16-bit wide strings and a UTF-8 holder. Calls that
 * return a pointer report through owned whether they allocated a new buffer, which the caller then
 * frees with delete[]; null inputs convert as empty text.
 */
#include "services/StrEncoding.h"
#include "services/UTF8MBSTR.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The pass-through form hands back the same pointer and clears owned, so it must not be freed; the
// other direction allocates a copy and sets owned.
TEST(StrEncodingTest, GenericFormsCopyOrPassThrough) {
    const char* text = "D:/工程/kqcfg.ini";
    bool owned = true;
    EXPECT_EQ(StrEncoding::charptr2tcharptr(text, owned), text);
    EXPECT_FALSE(owned);

    std::unique_ptr<char[]> copy(StrEncoding::tcharptr2charptr(text, owned));
    EXPECT_TRUE(owned);
    EXPECT_NE(copy.get(), text);
    EXPECT_STREQ(copy.get(), text);
}

TEST(StrEncodingTest, StringToBytesCopies) {
    const std::string path = "D:\\工程\\KORVA.ini";
    bool owned = false;
    std::unique_ptr<char[]> copy(StrEncoding::CString2charptr(path, owned));
    EXPECT_TRUE(owned);
    EXPECT_STREQ(copy.get(), path.c_str());
    EXPECT_EQ(path, "D:\\工程\\KORVA.ini");
    EXPECT_EQ(StrEncoding::charptr2CString(nullptr), "");
    EXPECT_EQ(StrEncoding::tcharptr2CString("层"), "层");
}

// Each text converts to 16-bit units and back unchanged; the last one, outside the basic plane,
// needs a surrogate pair, while "层" is the single unit 0x5C42 followed by the terminator.
TEST(StrEncodingTest, WideConversionsRoundTrip) {
    const char* texts[] = {"", "abc", "二层配线间", "𠀀 outside the basic plane"};
    for (const char* text : texts) {
        bool owned = false;
        std::unique_ptr<unsigned short[]> wide(StrEncoding::charptr2wcharptr(text, owned));
        EXPECT_TRUE(owned);
        EXPECT_EQ(StrEncoding::wcharptr2CString(wide.get()), text);
        std::unique_ptr<char[]> bytes(StrEncoding::wcharptr2charptr(wide.get(), owned));
        EXPECT_STREQ(bytes.get(), text);
    }
    bool owned = false;
    std::unique_ptr<unsigned short[]> empty(StrEncoding::CString2wcharptr("", owned));
    EXPECT_EQ(empty[0], 0);
    std::unique_ptr<unsigned short[]> chinese(StrEncoding::CString2wcharptr("层", owned));
    EXPECT_EQ(chinese[0], 0x5C42);
    EXPECT_EQ(chinese[1], 0);
    EXPECT_EQ(StrEncoding::wcharptr2CString(nullptr), "");
}

// Null gives an allocated empty string rather than null, so element 0 can be read.
TEST(StrEncodingTest, NullTextsConvertAsEmpty) {
    bool owned = false;
    std::unique_ptr<unsigned short[]> wide(StrEncoding::charptr2wcharptr(nullptr, owned));
    EXPECT_EQ(wide[0], 0);
    std::unique_ptr<char[]> bytes(StrEncoding::wcharptr2charptr(nullptr, owned));
    EXPECT_STREQ(bytes.get(), "");
    std::unique_ptr<char[]> copy(StrEncoding::tcharptr2charptr(nullptr, owned));
    EXPECT_STREQ(copy.get(), "");
}

// The lone high surrogate 0xD800 becomes U+FFFD, whose UTF-8 form is EF BF BD, and the text around
// it is kept.
TEST(StrEncodingTest, WideTextWithALoneSurrogateGetsTheReplacement) {
    const unsigned short wide[] = {0x41, 0xD800, 0x42, 0};
    bool owned = false;
    std::unique_ptr<char[]> bytes(StrEncoding::wcharptr2charptr(wide, owned));
    EXPECT_STREQ(bytes.get(), "A\xEF\xBF\xBD"
                              "B");
}

// length counts UTF-8 bytes: four characters of three bytes each give 12.
TEST(UTF8MBSTRTest, HoldsUtf8AndGivesTheTextBack) {
    UTF8MBSTR text("弱电设计");
    EXPECT_EQ(text.length(), 12); // three bytes per Chinese character
    EXPECT_STREQ(static_cast<char*>(text), "弱电设计");

    UTF8MBSTR copy(text);
    EXPECT_EQ(copy.length(), 12);
    EXPECT_EQ(static_cast<std::string>(copy), "弱电设计");

    UTF8MBSTR assigned;
    assigned = text;
    EXPECT_EQ(static_cast<std::string>(assigned), "弱电设计");
    const UTF8MBSTR& same = assigned;
    assigned = same; // self-assignment keeps the text
    EXPECT_EQ(static_cast<std::string>(assigned), "弱电设计");
    assigned = "abc";
    EXPECT_EQ(assigned.length(), 3);
    assigned = static_cast<char*>(assigned); // its own buffer
    EXPECT_EQ(static_cast<std::string>(assigned), "abc");
}

// A null pointer, in construction or in assignment, gives the empty text of length 0.
TEST(UTF8MBSTRTest, NullIsTheEmptyText) {
    UTF8MBSTR text(nullptr);
    EXPECT_EQ(static_cast<std::string>(text), "");
    EXPECT_EQ(text.length(), 0);
    UTF8MBSTR empty;
    EXPECT_STREQ(static_cast<char*>(empty), "");
    text = static_cast<const char*>(nullptr);
    EXPECT_EQ(static_cast<std::string>(text), "");
}

} // namespace
