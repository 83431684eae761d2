// The tabs' texts: a document's file name without its folders, and labels shortened by their GBK
// length without splitting a character.
#include "tabbar/TabLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(TabLabel, LongLabelsKeepTheirLeadingWholeCharactersOfAtMost26BytesAndDots) {
    const struct {
        const char* text;
        const char* label;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy.dwg", "abcdefghijklmnopqrstuvwxy.dwg"},            // 29 bytes: whole
        {"abcdefghijklmnopqrstuvwxyz.dwg", "abcdefghijklmnopqrstuvwxyz..."},           // 30 bytes
        {"0123456789012345678901234567890123456789", "01234567890123456789012345..."}, // 40 bytes
        {"一二三四五六七八九十甲乙丙丁戊", "一二三四五六七八九十甲乙丙..."},           // 30 bytes
        // "稿" takes bytes 25 and 26: the label stops before it, at 25 bytes.
        {"1东区弱电平面图第三版修改稿.dwg", "1东区弱电平面图第三版修改..."},
        {"一二三四五六七八九十甲乙丙丁a", "一二三四五六七八九十甲乙丙丁a"}, // 29 bytes
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenTabLabel(c.text), c.label) << c.text;
}

TEST(TabLabel, AFileNameLosesItsFolders) {
    EXPECT_EQ(TabLabelOfFileName("/home/x/plans/总图.dwg"), "总图.dwg");
    EXPECT_EQ(TabLabelOfFileName("C:\\plans\\a.dwg"), "a.dwg");
    EXPECT_EQ(TabLabelOfFileName("plans\\x/b.dwg"), "b.dwg");
    EXPECT_EQ(TabLabelOfFileName("Drawing1.dwg"), "Drawing1.dwg");
    EXPECT_EQ(TabLabelOfFileName("plans/"), "");
    EXPECT_EQ(TabLabelOfFileName(""), "");
}

} // namespace
