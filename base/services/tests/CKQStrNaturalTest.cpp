/*
 * Checks CKQStr's natural-order helpers with table cases: splitting text into runs of digits and
 * other characters, comparing and sorting by the value of embedded numbers, and raising the number
 * in a text. The expected results show that numbers sort before text and Latin before Chinese.
 * Chinese text compares by GBK order, and letter case only counts when the exact flag is 1.
 */
#include "services/CKQStr.h"

#include <gtest/gtest.h>

namespace {

using Strings = cad::StringArray;

TEST(CKQStrNaturalTest, SplitOne) {
    struct Case {
        const char* text;
        const char* piece;
        const char* rest;
    };
    const Case cases[] = {
        {"ab12cd", "ab", "12cd"},   {"12cd", "12", "cd"}, {"", "", ""},
        {"1.5.2x", "1.5.2", "x"},   {"abc", "abc", ""},   {"12", "12", ""},
        {"二层3室", "二层", "3室"}, {".a1", ".", "a1"},
    };
    // SplitOne returns the leading run, either of digits and dots or of other characters, and
    // removes it from the text in place.
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CKQStr::SplitOne(text), c.piece) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(CKQStrNaturalTest, SplitStrInTwoPart) {
    struct Case {
        const char* text;
        int result;
        const char* rest;
        const char* number;
    };
    // The text is trimmed, and a number is taken from either end. A number only in the middle, or
    // no number at all, gives 0, the whole text in rest and an empty number; "1A2" takes the
    // leading 1 and leaves A2.
    const Case cases[] = {
        {"12AB", 1, "AB", "12"}, {"AB12", 1, "AB", "12"}, {"1.5m", 1, "m", "1.5"}, {"1A2", 1, "A2", "1"},
        {"12", 1, "", "12"},     {" 3层 ", 1, "层", "3"}, {"B栋", 0, "B栋", ""},   {"A1B", 0, "A1B", ""},
    };
    for (const Case& c : cases) {
        std::string rest = "old";
        std::string number = "old";
        EXPECT_EQ(CKQStr::SplitStrInTwoPart(rest, number, c.text), c.result) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
    std::string rest = "old";
    std::string number = "old";
    // An all-blank text returns 0 without writing either output.
    EXPECT_EQ(CKQStr::SplitStrInTwoPart(rest, number, "   "), 0);
    EXPECT_EQ(rest, "old");
    EXPECT_EQ(number, "old");
}

TEST(CKQStrNaturalTest, SplitStrToArray) {
    struct Case {
        const char* text;
        int result;
        Strings pieces;
    };
    const Case cases[] = {
        {"abc12def3.5", 1, {"abc", "12", "def", "3.5"}},
        {"一层2室", 1, {"一层", "2", "室"}},
        {"", 0, {}},
        {"abc", 1, {"abc"}},
        // A number's own text is cut, whatever its formatted form; a 0 keeps its text.
        {"007x", 1, {"7", "x"}},
        {"0abc", 1, {"0", "abc"}},
        {"1.50m2", 1, {"1.5", "m", "2"}},
    };
    for (const Case& c : cases) {
        // The return is 0 for an empty or null text and 1 otherwise.
        Strings items;
        EXPECT_EQ(CKQStr::SplitStrToArray(items, c.text), c.result) << c.text;
        EXPECT_EQ(items, c.pieces) << c.text;
    }
    Strings items;
    EXPECT_EQ(CKQStr::SplitStrToArray(items, nullptr), 0);
}

TEST(CKQStrNaturalTest, CompareTowStr) {
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int result;
    };
    // 1 means a sorts first, -1 means b does and 0 means equal. Numbers compare by value, so 1.5
    // equals 1.50 and a equals a0; with exact 1, upper case comes first.
    const Case cases[] = {
        {"item9", "item10", 0, 1}, {"B", "a", 0, -1},          {"Abc", "abc", 0, 0},
        {"Abc", "abc", 1, 1},      {"file2", "file10", 0, 1},  {"a2b", "a10", 0, 1},
        {"1.5", "1.50", 0, 0},     {"a", "a0", 0, 0},          {"", "a", 0, -1},
        {"a", "", 0, 1},           {"5", "a", 0, 1}, // numbers before text
        {"z", "安", 0, 1},                           // Latin before Chinese
        {"安装", "布线", 0, 1},                      // Chinese by GBK: an before bu
        {"中间", "啊", 0, -1},                       // zhong after a
        {"2层", "10层", 0, 1},     {"一层10", "一层9", 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKQStr::CompareTowStr(c.a, c.b, c.exact), c.result) << c.a << " / " << c.b;
}

TEST(CKQStrNaturalTest, SortStrArray) {
    // Sorting uses the same order: numbers by value, case ignored, and Latin before Chinese.
    Strings items{"a10", "a2", "B1", "a1"};
    CKQStr::SortStrArray(items);
    EXPECT_EQ(items, (Strings{"a1", "a2", "a10", "B1"}));

    Strings chinese{"综合布线", "10层", "安防2", "安防10", "2层", "zone", "广播"};
    CKQStr::SortStrArray(chinese);
    EXPECT_EQ(chinese, (Strings{"2层", "10层", "zone", "安防2", "安防10", "广播", "综合布线"}));

    Strings empty;
    CKQStr::SortStrArray(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(CKQStrNaturalTest, SortLargeSortedArray) {
    // Sorted input, the usual case, must sort quickly and not exhaust the stack.
    Strings items;
    for (int i = 0; i < 20000; ++i)
        items.push_back("n" + std::to_string(i));
    const Strings sorted = items;
    CKQStr::SortStrArray(items);
    EXPECT_EQ(items, sorted);
}

TEST(CKQStrNaturalTest, SortStrArrByEndDigit) {
    Strings ascending{"x10", "x9", "y1", "5"};
    // Flag 1 sorts ascending and flag 0 descending, both in natural order.
    CKQStr::SortStrArrByEndDigit(ascending, 1);
    EXPECT_EQ(ascending, (Strings{"5", "x9", "x10", "y1"}));

    Strings descending{"x10", "x9", "y1", "5"};
    CKQStr::SortStrArrByEndDigit(descending, 0);
    EXPECT_EQ(descending, (Strings{"y1", "x10", "x9", "5"}));

    // Names by GBK bytes; untrimmed elements are what moves.
    Strings chinese{"广播3", " 安防12", "安防2", "12层"};
    CKQStr::SortStrArrByEndDigit(chinese, 1);
    EXPECT_EQ(chinese, (Strings{"12层", "安防2", " 安防12", "广播3"}));
}

TEST(CKQStrNaturalTest, IncreaseStrDigit) {
    struct Case {
        const char* text;
        double amount;
        int keepWidth;
        const char* result;
    };
    // With keepWidth 1, A007 + 1 gives A008; with 0 it gives A8. A text without a number gets one
    // appended. A5 - 10 is left unchanged. A signed number keeps an explicit sign, so A-01 + 3
    // gives A+02. Exponent forms keep their form when the width is kept, and x1.5E+3 becomes x1500
    // when it is not.
    const Case cases[] = {
        {"A007", 1, 1, "A008"},
        {"A007", 1, 0, "A8"},
        {"ABC", 1, 1, "ABC1"},
        {"A5", -10, 1, "A5"},
        {"A-01", 1, 1, "A-00"},
        {"A-01", 3, 1, "A+02"},
        {"", 2, 1, "2"},
        {"1.5E+3", 1, 1, "1.501E+3"},
        {"1E+2", 1400, 1, "1.5E+3"},
        {"x1.5E+3", 0, 0, "x1500"},
        {"一层09", 1, 1, "一层10"},
        {"房间99", 1, 1, "房间100"},
        {"2.50", 0.25, 1, "2.75"},
        {"0E+0", 0, 1, "0.0E+0"},
        {"9.9999999E+0", 0, 1, "1.0E+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKQStr::IncreaseStrDigit(c.text, c.amount, c.keepWidth), c.result)
            << c.text << " + " << c.amount << " flag " << c.keepWidth;
}

} // namespace
