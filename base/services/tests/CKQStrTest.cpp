/*
 * Table-driven tests pin down the static text helpers of CKQStr and the two free functions that
 * join and split string lists. They cover number parsing in a chosen base and from free text,
 * number formatting, digit checks, case-aware search and removal in string arrays, spreadsheet
 * column names, splitting on a separator and GUID text. Each test loops over a table of inputs and
 * expected results and streams the input into the failure message, so a failing case names itself.
 */
#include "services/CKQStr.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Strings = cad::StringArray;

TEST(CKQStrTest, StrToData) {
    struct Case {
        const char* text;
        int base;
        long value;
    };
    // A base outside 2 to 16, a digit not valid in the base and a value too big for long all give
    // -1; hex digits match in either case, and an empty text reads as 0.
    const Case cases[] = {
        {"ff", 16, 255},
        {"FF", 16, 255},
        {"101", 2, 5},
        {"12", 2, -1},
        {"", 2, 0},
        {"7", 1, -1},
        {"7", 17, -1},
        {"777", 8, 511},
        {"9a", 10, -1},
        {"zz", 16, -1},
        // Beyond the range of long.
        {"ffffffffffffffffff", 16, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKQStr::StrToData(c.text, c.base), c.value) << c.text << " base " << c.base;
}

TEST(CKQStrTest, HasChinese) {
    EXPECT_EQ(CKQStr::HasChinese("abc"), 0);
    EXPECT_EQ(CKQStr::HasChinese("a层"), 1);
    EXPECT_EQ(CKQStr::HasChinese(""), 0);
}

TEST(CKQStrTest, FindAndRemoveStrings) {
    const Strings items{"ABC", "abc"};
    // The third argument decides case: with 1 only the exact "abc" at index 1 matches, while with
    // 0 the first entry "ABC" already matches, so 0 compares ignoring case.
    EXPECT_EQ(CKQStr::FindStrInStrArr(items, "abc", 1), 1);
    EXPECT_EQ(CKQStr::FindStrInStrArr(items, "abc", 0), 0);
    EXPECT_EQ(CKQStr::FindStrInStrArr(items, "", 0), -1);
    EXPECT_EQ(CKQStr::FindStrInStrArr({}, "abc", 0), -1);
    EXPECT_EQ(CKQStr::FindStrInStrArr(items, "x", 0), -1);

    Strings names{"a", "B", "b", "A"};
    // With 0 the case is ignored and only the first match goes, so "B" at index 1 is removed while
    // the later "b" stays.
    CKQStr::RemoveStr(names, "b", 0);
    EXPECT_EQ(names, (Strings{"a", "b", "A"}));
    CKQStr::RemoveStr(names, "z", 0);
    EXPECT_EQ(names.size(), 3u);
}

TEST(CKQStrTest, RemoveSameStrKeepsFirstOccurrences) {
    Strings ignoringCase{"A", "a", "B", "A"};
    // Here 1 ignores case, so both the later "a" and the repeated "A" go; the returned count is
    // the new size, 2.
    EXPECT_EQ(CKQStr::RemoveSameStr(ignoringCase, 1), 2);
    EXPECT_EQ(ignoringCase, (Strings{"A", "B"}));
    Strings exact{"A", "a", "B", "A"};
    EXPECT_EQ(CKQStr::RemoveSameStr(exact, 0), 3);
    EXPECT_EQ(exact, (Strings{"A", "a", "B"}));
}

TEST(CKQStrTest, NumbersInTexts) {
    // The first number in the text is read and the rest is skipped. A comma inside the number is
    // dropped as a thousands mark, and text with no readable number, such as a doubled sign, gives
    // 0.
    const std::pair<const char*, double> cases[] = {
        {"12.5m", 12.5}, {"a-3b", -3}, {"1,234", 1234}, {"   ", 0}, {"长12米", 12}, {"--5", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(CKQStr::strgetdouble(text), value) << text;
}

TEST(CKQStrTest, FormatDouble) {
    // Trailing zeros and a bare decimal point are dropped; 0.0000004 is small enough to round to
    // "0", while 0.125 keeps all three decimals.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"}, {3, "3"}, {0, "0"}, {100, "100"}, {-1.25, "-1.25"}, {0.0000004, "0"}, {0.125, "0.125"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CKQStr::FormatDouble(value), text) << value;
}

TEST(CKQStrTest, IsDigit) {
    // Only digits and dots are accepted, so a sign or an inner space gives 0, while an empty text
    // gives 1.
    const std::pair<const char*, int> cases[] = {
        {"7", 1}, {"x", 0}, {"1.2.3", 1}, {"-1", 0}, {"", 1}, {".", 0}, {"..", 1}, {"12", 1}, {"1 2", 0},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(CKQStr::IsDigit(text), result) << text;
}

TEST(CKQStrTest, IsDigitFactor) {
    struct Case {
        const char* text;
        int result;
        double value; // stored when the result is 1; else the value stays 42
    };
    // An exponent needs an explicit sign, so "1e5" fails while "1e+5" and "1.5e-2" pass.
    // Surrounding spaces are allowed, and on failure the output value is left as it was.
    const Case cases[] = {
        {"12", 1, 12},       {"-3.5", 1, -3.5}, {".5", 1, 0.5}, {"5.", 1, 5},    {"1.2E+3", 1, 1200},
        {"1e+5", 1, 100000}, {" 7 ", 1, 7},     {"1e5", 0, 42}, {"E5", 0, 42},   {"+", 0, 42},
        {"1.2.3", 0, 42},    {"1 2", 0, 42},    {"", 0, 42},    {"5.E3", 0, 42}, {"1.5e-2", 1, 0.015},
    };
    for (const Case& c : cases) {
        double value = 42;
        EXPECT_EQ(CKQStr::IsDigitFactor(value, c.text), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(CKQStrTest, SpreadsheetColumns) {
    // Letters count in base 26 regardless of case, so "ab" is 1*26+2 = 28. Results are capped at
    // 256, which is "IV" (9*26+22). Spaces are trimmed, reading stops at a non-letter, and an
    // empty name gives 1.
    const std::pair<const char*, int> names[] = {
        {"A", 1},   {"z", 26},    {"ab", 28},
        {"", 1},    {"ZZZ", 256}, {"IV", 256},
        {" b ", 2}, {"A1", 1},    {"ZZZZZZZZZZZZZZZZ", 256},
    };
    for (const auto& [name, column] : names)
        EXPECT_EQ(CKQStr::ExcelColNameToNo(name), column) << name;
    // Column numbers are held between 1 and 256 before converting, so 0 names column A and 300
    // names IV.
    const std::pair<int, const char*> columns[] = {{0, "A"}, {1, "A"}, {27, "AA"}, {256, "IV"}, {300, "IV"}};
    for (const auto& [column, name] : columns)
        EXPECT_EQ(CKQStr::ExcelColNoToName(column), name) << column;
}

TEST(CKQStrTest, SplitStrBySymbol) {
    struct Case {
        const char* text;
        const char* separator;
        Strings pieces;
    };
    // Pieces are trimmed, and an empty piece before or between separators is kept, but the one
    // after a trailing separator is not. An empty separator or blank text adds nothing.
    const Case cases[] = {
        {"a;b;;c;", ";", {"a", "b", "", "c"}},
        {";a", ";", {"", "a"}},
        {" a ; b ", ";", {"a", "b"}},
        {"一层、二层", "、", {"一层", "二层"}},
        {"abc", "", {}},
        {"   ", ";", {}},
        {"a##b", "##", {"a", "b"}},
    };
    for (const Case& c : cases) {
        // The array starts with one entry to show that pieces are appended rather than replacing
        // the contents, and that the returned size counts the whole array.
        Strings items{"kept"};
        const int size = CKQStr::SplitStrBySymbol(items, c.text, c.separator);
        Strings expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(items, expected) << c.text;
        EXPECT_EQ(size, static_cast<int>(expected.size()));
    }
}

TEST(CKQStrTest, NewGuidText) {
    const std::string guid = CKQStr::CreateNewGuid();
    EXPECT_TRUE(std::regex_match(
        guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << guid;
    EXPECT_NE(guid, CKQStr::CreateNewGuid());
}

TEST(CKQStrTest, JoinedLists) {
    // The separator follows every item, the last one included, so an empty list joins to an empty
    // text.
    EXPECT_EQ(FKQCStrArr2str({"x", "y"}), "x####***####y####***####");
    EXPECT_EQ(FKQCStrArr2str({}), "");
    EXPECT_TRUE(str2FKQCStrArr("").empty());
    EXPECT_EQ(str2FKQCStrArr("x####***####y####***####"), (Strings{"x", "y"}));
    const Strings withEmpty{"", "层", ""};
    // Empty items survive a round trip through joining and splitting.
    EXPECT_EQ(str2FKQCStrArr(FKQCStrArr2str(withEmpty)), withEmpty);
    // A last piece without a trailing separator is still read.
    EXPECT_EQ(str2FKQCStrArr("a####***####b"), (Strings{"a", "b"}));
}

} // namespace
