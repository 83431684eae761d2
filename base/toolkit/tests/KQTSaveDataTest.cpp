/*
 * Tests KQTSaveData, a list of text items with a read cursor. put and writeItem append one string
 * per value to m_items, and get and readItem parse the item at m_pos and then advance the cursor.
 * data2strarr/strarr2data and data2str/str2data move the whole list to a string array or to one
 * joined string in m_str. Reals are written with six decimals and points as three such
 * coordinates, each ended by "#P#". Reading never fails: empty, unparsable or missing items give
 * zero or empty values.
 */
#include "toolkit/KQTSaveData.h"

#include "testing/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using geom::Point3d;
using geom::Vector3d;
using testsupport::ScopedGlobalLocale;

using SaveDataInLocale = testsupport::InEachNumberLocale;

// Every entry of kNumberTextLocales is checked against the same expected texts, so the decimal
// point must not follow the global locale.
TEST_P(SaveDataInLocale, WritesEachValueAsOneItemAndReadsItBackThroughAFreshList) {
    KQTSaveData writer;
    writer.put(3);
    writer.put(2.5);
    writer.put(true);
    writer.put("abc");
    writer.put(Point3d{1, 2, 3});
    writer.put(static_cast<short>(-7));
    writer.put(std::string("中文"));
    writer.put(Vector3d{0, 0.5, -1});
    writer.put(1.23456789);
    EXPECT_EQ(writer.m_items,
              (std::vector<std::string>{"3", "2.500000", "1", "abc", "1.000000#P#2.000000#P#3.000000#P#",
                                        "-7", "中文", "0.000000#P#0.500000#P#-1.000000#P#", "1.234568"}));

    // The items go through a string array into a fresh object, so the items alone carry the
    // values. Gets must follow the order of the puts, because each get parses whatever item sits
    // at the cursor.
    cad::StringArray stored;
    writer.data2strarr(stored);
    KQTSaveData reader;
    reader.strarr2data(stored);
    int i = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Point3d p;
    short sh = 0;
    std::string chinese;
    Vector3d v;
    double rounded = 0;
    reader.get(i);
    reader.get(d);
    reader.get(b);
    reader.get(s);
    reader.get(p);
    reader.get(sh);
    reader.get(chinese);
    reader.get(v);
    reader.get(rounded);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(p, (Point3d{1, 2, 3}));
    EXPECT_EQ(sh, -7);
    EXPECT_EQ(chinese, "中文");
    EXPECT_EQ(v, (Vector3d{0, 0.5, -1}));
    // 1.23456789 was stored as "1.234568", so it comes back rounded to six decimals.
    EXPECT_EQ(rounded, 1.234568);
    EXPECT_EQ(reader.m_pos, 9);
}

INSTANTIATE_TEST_SUITE_P(Locales, SaveDataInLocale, ::testing::ValuesIn(testsupport::kNumberTextLocales));

TEST(KQTSaveData, ItemNamesAreTheSameOperations) {
    KQTSaveData list;
    list.writeItem(static_cast<short>(4));
    list.writeItem(5);
    list.writeItem(0.5);
    list.writeItem(false);
    list.writeItem("t");
    list.writeItem(Point3d{1, 0, 0});
    EXPECT_EQ(list.m_items, (std::vector<std::string>{"4", "5", "0.500000", "0", "t",
                                                      "1.000000#P#0.000000#P#0.000000#P#"}));
    short sh = 0;
    int i = 0;
    double d = 0;
    bool b = true;
    std::string s;
    Point3d p;
    list.readItem(sh);
    list.readItem(i);
    list.readItem(d);
    list.readItem(b);
    list.readItem(s);
    list.readItem(p);
    EXPECT_EQ(sh, 4);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 0.5);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "t");
    EXPECT_EQ(p, (Point3d{1, 0, 0}));
}

TEST(KQTSaveData, TinyNegativeRealIsStoredAsNegativeZeroAndReadsAsZero) {
    KQTSaveData list;
    list.put(-0.0000004);
    EXPECT_EQ(list.m_items, (std::vector<std::string>{"-0.000000"}));
    double d = 1;
    list.get(d);
    EXPECT_EQ(d, 0.0);
}

TEST(KQTSaveData, ReadsItemsByTheirNumberParse) {
    KQTSaveData list;
    // Each item is read as a type it was not written as, which shows how the parse treats stray
    // text.
    list.strarr2data({"2", "", "70000", "abc", "x#P#y#P#z#P#", " 12abc"});
    bool two = false;
    bool empty = true;
    short narrowed = 0;
    double word = 1;
    Point3d garbage{5, 5, 5};
    int prefix = 0;
    list.get(two);
    list.get(empty);
    list.get(narrowed);
    list.get(word);
    list.get(garbage);
    list.get(prefix);
    EXPECT_TRUE(two);
    EXPECT_FALSE(empty);
    // 70000 does not fit in a short, and it wraps by 65536 to 4464.
    EXPECT_EQ(narrowed, static_cast<short>(70000 - 65536));
    EXPECT_EQ(word, 0.0);
    EXPECT_EQ(garbage, (Point3d{0, 0, 0}));
    // " 12abc" gives 12: the leading blank is skipped and the parse stops at the first non-digit.
    EXPECT_EQ(prefix, 12);
}

TEST(KQTSaveData, ReadingPastTheLastItemGivesEmptyValuesAndStillAdvances) {
    KQTSaveData list;
    list.put(1);
    int first = 0;
    list.get(first);
    int i = 9;
    double d = 9;
    bool b = true;
    std::string s = "old";
    Point3d p{9, 9, 9};
    Vector3d v{9, 9, 9};
    list.get(i);
    list.get(d);
    list.get(b);
    list.get(s);
    list.get(p);
    list.get(v);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "");
    EXPECT_EQ(p, (Point3d{0, 0, 0}));
    EXPECT_EQ(v, (Vector3d{0, 0, 0}));
    // One put and seven gets leave the cursor at 7, though only item 0 exists, because reading
    // past the end still advances it.
    EXPECT_EQ(list.m_pos, 7);

    // A negative cursor also lies outside the list and reads as zero.
    list.m_pos = -3;
    list.get(i);
    EXPECT_EQ(i, 0);
}

TEST(KQTSaveData, ItemArrayIsAppendedToAndReplacesWithoutMovingTheCursor) {
    KQTSaveData list;
    list.put("a");
    cad::StringArray texts = {"first"};
    list.data2strarr(texts);
    EXPECT_EQ(texts, (cad::StringArray{"first", "a"}));

    list.m_pos = 5;
    list.strarr2data({"x", "y"});
    EXPECT_EQ(list.m_items, (std::vector<std::string>{"x", "y"}));
    // strarr2data replaces the items but leaves m_pos at 5, so reading the new items from the
    // start needs the cursor set back separately.
    EXPECT_EQ(list.m_pos, 5);
}

TEST(KQTSaveData, JoinedTextRoundTrip) {
    KQTSaveData list;
    EXPECT_EQ(list.data2str(), "");
    list.put("a");
    list.put("b");
    // Every item, the last included, is followed by the separator, and the joined text is also
    // kept in m_str.
    EXPECT_EQ(list.data2str(), "a#&-&#b#&-&#");
    EXPECT_EQ(list.m_str, "a#&-&#b#&-&#");

    KQTSaveData back;
    back.m_str = list.m_str;
    back.m_items = {"stale"};
    back.m_pos = 1;
    // str2data splits m_str and replaces the stale items, again without moving the cursor.
    back.str2data();
    EXPECT_EQ(back.m_items, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(back.m_pos, 1);
}

TEST(KQTSaveData, ACopyReadsOnWhereItsSourceStood) {
    KQTSaveData list;
    for (int i = 1; i <= 3; ++i)
        list.put(i);
    int value = 0;
    list.get(value);
    list.get(value);
    // Copy construction and assignment both carry m_pos, so each copy reads the third item next.
    KQTSaveData copy = list;
    copy.get(value);
    EXPECT_EQ(value, 3);

    KQTSaveData assigned;
    assigned = list;
    assigned.get(value);
    EXPECT_EQ(value, 3);
}

TEST(KQTSaveData, RecordWithoutMeaningStartsEmpty) {
    const KQTSaveDatav record;
    const KQTSaveDatav copy = record;
    EXPECT_EQ(copy.m_n1 + copy.m_n2 + copy.m_n3 + copy.m_n4 + copy.m_n5, 0);
    EXPECT_EQ(copy.m_str, "");
    EXPECT_EQ(copy.m_pt, (Point3d{0, 0, 0}));
}

} // namespace
