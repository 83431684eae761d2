/*
 * Exercises the conversions between UTF-8, GBK and UTF-16, GBK byte length, truncation and
 * ordering, and the decoding of project text files in whatever encoding they were saved. UTF-8 is
 * the working form: every converter here takes or returns it, and bytes that cannot be decoded
 * come back as U+FFFD. decodeTextLines is checked two ways. Its lines' text must give the decoded
 * file. Its byte-order mark followed by its lines' bytes must give back the file unchanged, so a
 * writer can keep the lines it does not touch.
 */
#include "os/Gbk.h"
#include "os/TextFile.h"
#include "os/Utf16.h"
#include "os/Utf8.h"
#include "testing/TempFolder.h"
#include "testing/Utf16Bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(GbkTest, ConvertsBothWays) {
    EXPECT_EQ(os::utf8ToGbk("窗口a"), "\xB4\xB0\xBF\xDA"
                                      "a");
    EXPECT_EQ(os::gbkToUtf8("\xB4\xB0\xBF\xDA"
                            "a"),
              "窗口a");
    // Outside GBK: the superset's four-byte form, so the text survives the round trip.
    EXPECT_EQ(os::gbkToUtf8(os::utf8ToGbk("😀")), "😀");
    // A GBK lead byte without its trail byte.
    EXPECT_EQ(os::gbkToUtf8("a\xB4"), "a\xEF\xBF\xBD");
}

// The length is the byte count the text takes in GBK: two for each CJK character and for é, one
// for ASCII, and one for a byte that is not valid UTF-8.
TEST(GbkTest, LengthCountsCjkAsTwo) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0}, {"abc", 3}, {"中文", 4}, {"A1层", 4}, {"é", 2}, {"\xFF", 1},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(os::gbkLength(text), length) << text;
}

TEST(GbkTest, TruncatesOnCharacterBoundaries) {
    struct Case {
        const char* text;
        std::size_t maxBytes;
        const char* expected;
    };
    // A cut never splits a character. With 3 bytes, ab takes 2 and the next character needs 2
    // more, so only ab is kept. A single character wider than the limit gives an empty string.
    const Case cases[] = {
        {"ab中文", 3, "ab"}, {"ab中文", 4, "ab中"}, {"ab中文", 6, "ab中文"}, {"中", 1, ""}, {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::gbkTruncate(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
}

TEST(GbkTest, CollatesByGbkBytes) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"安装", "布线", -1}, // an before bu (B0B2 < B2BC), though U+5B89 > U+5E03
        {"中", "啊", 1},      // zhong after a
        {"B", "a", -1},       // ASCII by byte
        {"z", "中", -1},      // ASCII before Chinese
        {"ab", "abc", -1},    {"层", "层", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::gbkCompare(c.a, c.b), c.order) << c.a << " " << c.b;
        // Swapping the arguments must negate the result, so the order is antisymmetric and equal
        // texts give 0.
        EXPECT_EQ(os::gbkCompare(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

TEST(GbkTest, ValidatesUtf8) {
    EXPECT_TRUE(os::isValidUtf8("中文 text"));
    EXPECT_FALSE(os::isValidUtf8("\xD6\xD0"));     // GBK for 中
    EXPECT_FALSE(os::isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(os::isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(os::isValidUtf8("\xE4\xB8"));     // cut short
}

TEST(GbkTest, ProjectTextFilesDecodeGbkWhenNotUtf8) {
    testsupport::TempFolder folder;
    std::string text;
    // A file that is not valid UTF-8 is decoded as GBK, a UTF-8 byte-order mark is dropped from
    // the text, and a missing file reports false.
    ASSERT_TRUE(os::readTextFile(folder.write("gbk.txt", "D:\\\xD6\xD0\xCE\xC4\\"), text));
    EXPECT_EQ(text, "D:\\中文\\");
    ASSERT_TRUE(os::readTextFile(folder.write("utf8.txt", "\xEF\xBB\xBF中文"), text));
    EXPECT_EQ(text, "中文");
    EXPECT_FALSE(os::readTextFile(folder / "missing.txt", text));
}

using testsupport::utf16Bytes;

TEST(GbkTest, ProjectTextFilesDecodeEveryEncodingTheyComeIn) {
    const std::string text = "[窗口位置]\r\n; 注释\r\n中文=窗口\r\nlast";
    struct Case {
        const char* name;
        std::string bytes;
        os::TextEncoding encoding;
        std::string decoded;
    };
    const Case cases[] = {
        {"UTF-8", text, os::TextEncoding::Utf8, text},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text, os::TextEncoding::Utf8, text},
        {"GBK", os::utf8ToGbk(text), os::TextEncoding::Gbk, text},
        {"UTF-16 little-endian", "\xFF\xFE" + utf16Bytes(text, true), os::TextEncoding::Utf16Le, text},
        {"UTF-16 big-endian", "\xFE\xFF" + utf16Bytes(text, false), os::TextEncoding::Utf16Be, text},
        // One stray byte in a comment leaves the rest of a UTF-8 file UTF-8.
        {"UTF-8 with a stray byte", "[窗口位置]\n; \xFF\n中文=窗口\n", os::TextEncoding::Utf8,
         "[窗口位置]\n; \xEF\xBF\xBD\n中文=窗口\n"},
        // A GBK line pasted into a UTF-8 file reads as GBK.
        {"UTF-8 with a GBK line", "[窗口位置]\n名称=图层\n说明=电气照明\n" + os::utf8ToGbk("中文=窗口\n"),
         os::TextEncoding::Utf8, "[窗口位置]\n名称=图层\n说明=电气照明\n中文=窗口\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const os::EncodedText decoded = os::decodeTextLines(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        std::string joinedText;
        std::string joinedBytes = decoded.byteOrderMark;
        for (const os::TextLine& line : decoded.lines) {
            joinedText += line.text;
            joinedBytes += line.bytes;
        }
        EXPECT_EQ(joinedText, c.decoded);
        EXPECT_EQ(joinedBytes, c.bytes); // every byte is kept with its line
        EXPECT_EQ(os::decodeProjectText(c.bytes), c.decoded);
    }
    // A final line break ends the last line rather than opening an empty one, so there are two
    // lines, not three.
    EXPECT_EQ(os::decodeTextLines("\xFF\xFE" + utf16Bytes("a\nb\n", true)).lines.size(), 2u);
    // The encoder writes no byte-order mark: its output equals the bare big-endian bytes.
    EXPECT_EQ(os::encodeText("窗口\n", os::TextEncoding::Utf16Be), utf16Bytes("窗口\n", false));
    EXPECT_EQ(os::encodeText("窗口\n", os::TextEncoding::Gbk), "\xB4\xB0\xBF\xDA\n");
}

TEST(Utf16Test, ConvertsWithReplacementCharacters) {
    EXPECT_EQ(os::utf8ToUtf16("层a😀"), (std::u16string{0x5C42, u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(os::utf16ToUtf8(std::u16string{0x5C42, u'a', 0xD83D, 0xDE00}), "层a😀");
    EXPECT_EQ(os::utf8ToUtf16("a\xFF"
                              "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    // Each unpaired surrogate becomes its own U+FFFD, whether it is a trail before its lead or a
    // lead at the end.
    EXPECT_EQ(os::utf16ToUtf8(std::u16string{0xDE00, u'x', 0xD83D}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

} // namespace
