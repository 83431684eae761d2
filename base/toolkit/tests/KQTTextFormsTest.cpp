/*
 * Tests the text forms in KQT. double2str, int2str and bool2str write numbers and flags.
 * pt2str/str2pt and pts2str/str2pts turn points and point lists into text separated by "#P#" and
 * "#PPP#" and read them back. Str2Arr and Arr2Str split and join on a separator, and
 * ExcelColNoToName names columns. The cases pin the edge behaviour: rounding, short or malformed
 * input, and out-of-range arguments.
 */
#include "toolkit/KQT.h"

#include "testing/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using geom::Point3d;
using testsupport::ScopedGlobalLocale;

struct RealCase {
    double value;
    int decimals;
    const char* expected;
};

// Halves round away from zero: 2.5 gives "3" and -0.125 gives "-0.13". A decimals count outside 0
// to 6 gives an empty string.
const RealCase kRealCases[] = {
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {123456789.1234565, 6, "123456789.123456"},
    {-0.0000004, 6, "-0.000000"},
    {3.14159, 2, "3.14"},
    {3.14159, 0, "3"},
    {3.14159, 6, "3.141590"},
    {3.14159, 7, ""},
    {3.14159, -1, ""},
};

using TextFormsInLocale = testsupport::InEachNumberLocale;

// Every entry of kNumberTextLocales is checked against one set of expected texts.
TEST_P(TextFormsInLocale, WritesRealsWithZeroToSixDecimals) {
    for (const auto& c : kRealCases)
        EXPECT_EQ(KQT::double2str(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

TEST_P(TextFormsInLocale, PointTextsUseAPointAndReadBack) {
    const std::string text = KQT::pt2str({1, 2.5, -3});
    EXPECT_EQ(text, "1.000000#P#2.500000#P#-3.000000#P#");
    EXPECT_EQ(KQT::str2pt(text), (Point3d{1, 2.5, -3}));
    // str2pt also accepts coordinates written without six decimals.
    EXPECT_EQ(KQT::str2pt("1.5#P#-2#P#0#P#"), (Point3d{1.5, -2, 0}));
}

INSTANTIATE_TEST_SUITE_P(Locales, TextFormsInLocale, ::testing::ValuesIn(testsupport::kNumberTextLocales));

TEST(KQTTextForms, WritesIntegersAndFlags) {
    EXPECT_EQ(KQT::int2str(0), "0");
    EXPECT_EQ(KQT::int2str(-42), "-42");
    EXPECT_EQ(KQT::int2str(INT_MIN), "-2147483648");
    EXPECT_EQ(KQT::bool2str(true), "1");
    EXPECT_EQ(KQT::bool2str(false), "0");
}

struct PointParseCase {
    const char* text;
    Point3d expected;
};

TEST(KQTTextForms, ReadsPointsFromTheirTexts) {
    // Unparsable coordinates read as 0, pieces beyond the third are ignored, and a missing final
    // separator changes nothing.
    const PointParseCase cases[] = {
        {"", {0, 0, 0}},
        {"a#P#b#P#c#P#", {0, 0, 0}},
        {"1#P#2#P#3", {1, 2, 3}},
        {"1#P#2#P#3#P#4#P#", {1, 2, 3}},
        // Too few pieces: the missing coordinates read as 0.
        {"1#P#2", {1, 2, 0}},
        {"7", {7, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KQT::str2pt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(KQTTextForms, WritesAndReadsPointLists) {
    const cad::Point3dArray pts = {{1, 2, 0}, {3, 4, 0}};
    const std::string text = KQT::pts2str(pts);
    EXPECT_EQ(text, "1.000000#P#2.000000#P#0.000000#P##PPP#3.000000#P#4.000000#P#0.000000#P##PPP#");

    cad::Point3dArray read = {{9, 9, 9}};
    // str2pts appends to the array, so the placeholder point stays first.
    KQT::str2pts(read, text);
    EXPECT_EQ(read, (cad::Point3dArray{{9, 9, 9}, {1, 2, 0}, {3, 4, 0}}));
}

TEST(KQTTextForms, EmptyPointListsAndEmptyPieces) {
    EXPECT_EQ(KQT::pts2str({}), "");
    cad::Point3dArray none;
    KQT::str2pts(none, "");
    EXPECT_TRUE(none.empty());

    cad::Point3dArray withGap;
    // An empty piece between two "#PPP#" separators becomes an origin point instead of being
    // skipped.
    KQT::str2pts(withGap, KQT::pt2str({1, 1, 1}) + "#PPP##PPP#" + KQT::pt2str({2, 2, 2}) + "#PPP#");
    EXPECT_EQ(withGap, (cad::Point3dArray{{1, 1, 1}, {0, 0, 0}, {2, 2, 2}}));
}

struct SplitCase {
    const char* text;
    const char* separator;
    cad::StringArray expected;
};

TEST(KQTTextForms, SplitsOnTheSeparator) {
    // A trailing separator adds no empty piece, but leading or doubled separators do. An empty
    // separator, or one longer than the text, leaves the text whole.
    const SplitCase cases[] = {
        {"", "#", {}},
        {"#", "#", {""}},
        {"a", "#", {"a"}},
        {"a##b", "#", {"a", "", "b"}},
        {"##a", "#", {"", "", "a"}},
        {"a#b#", "#", {"a", "b"}},
        {"a#b", "#", {"a", "b"}},
        {"x##PPP#y", "#PPP#", {"x#", "y"}},
        {"a", "###", {"a"}},
        {"中文,测试,", ",", {"中文", "测试"}},
        // The last two bytes of 中 never start a match: they are inside the character.
        {"中a", "\xB8\xAD", {"中a"}},
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        cad::StringArray pieces;
        KQT::Str2Arr(c.text, c.separator, pieces);
        EXPECT_EQ(pieces, c.expected) << '"' << c.text << "\" on \"" << c.separator << '"';
    }
}

TEST(KQTTextForms, SplitAppendsAfterWhatTheArrayHolds) {
    cad::StringArray pieces = {"p", "q"};
    KQT::Str2Arr("a,b", ",", pieces);
    EXPECT_EQ(pieces, (cad::StringArray{"p", "q", "a", "b"}));
}

TEST(KQTTextForms, JoinsWithATrailingSeparator) {
    EXPECT_EQ(KQT::Arr2Str({}, ","), "");
    EXPECT_EQ(KQT::Arr2Str({"x"}, "|"), "x|");
    EXPECT_EQ(KQT::Arr2Str({"a", "b", "c"}, ","), "a,b,c,");

    cad::StringArray back;
    // Arr2Str ends with a separator and Str2Arr drops only that final empty piece, so a join
    // followed by a split gives back the same pieces, the inner empty one included.
    KQT::Str2Arr(KQT::Arr2Str({"a", "", "c"}, ";"), ";", back);
    EXPECT_EQ(back, (cad::StringArray{"a", "", "c"}));
}

TEST(KQTTextForms, NamesSpreadsheetColumns) {
    // Columns count from 1, with 27 giving "AA". Numbers below 1 give "A", and numbers above 256
    // stay at "IV", the name of column 256 (9 × 26 + 22).
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},   {27, "AA"}, {52, "AZ"},
                                                 {53, "BA"},  {256, "IV"}, {0, "A"},   {-5, "A"},
                                                 {257, "IV"}, {702, "IV"}};
    for (const auto& [column, name] : cases)
        EXPECT_EQ(KQT::ExcelColNoToName(column), name) << column;
}

} // namespace
