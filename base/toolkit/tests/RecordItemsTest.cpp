/*
 * Exercises trelmo's RecordItems: a record lists its members in items() with options, and each
 * free function walks that list in order to file, store as text, check, read and write settings,
 * list as result buffers or copy. Sample is the shared record, and changed() gives values unlike
 * its defaults so round trips show. Version numbers decide which items a reader reads, setting
 * ranks decide the order of settings, and decimals decide how a real is written to settings.
 */
#include "toolkit/RecordItems.h"
#include "toolkit/RecordCopy.h"
#include "toolkit/RecordFiling.h"
#include "toolkit/RecordSaveData.h"
#include "toolkit/RecordSettings.h"

#include "cad/Filer.h"
#include "cad/ResBuf.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::IsNear;
using trelmo::RecordItems;

// A record with one item of each kind that needs no drawing; two items came with later versions.
struct Sample {
    bool shown = true;
    bool marked = false;
    std::int16_t colour = 7;
    double height = 2.5;
    std::string style = "Standard";
    geom::Point3d at;
    cad::Scale3d size;
    geom::Vector3d offset;
    std::int32_t count = 0;

    void items(RecordItems& items) {
        items.boolean(shown, {.key = "SHOWN", .fallback = "1", .settingRank = 2});
        items.flag(marked, {});
        items.int16(colour, {.key = "CO", .fallback = "7", .settingRank = 1});
        items.real(height, {.key = "H", .fallback = "100", .decimals = 2});
        items.text(style, {.key = "TS", .fallback = "宋体"});
        items.point(at, {});
        items.scale(size, {});
        // since = 2 makes a version 1 reader skip this item, and since = 3 below does the same for
        // versions 1 and 2.
        items.vector(offset, {.since = 2});
        // The fallback "4.9" with a Whole number is read as 4, as the settings test below shows.
        items.int32(count,
                    {.key = "N", .fallback = "4.9", .since = 3, .number = trelmo::SettingNumber::Whole});
    }
};

// Every member gets a value different from its default, so an item that is not carried over is
// caught.
Sample changed() {
    Sample sample;
    sample.shown = false;
    sample.marked = true;
    sample.colour = -3;
    sample.height = 12.5;
    sample.style = "宋体";
    sample.at = {1, 2, 3};
    sample.size = {2, 1.5, 1};
    sample.offset = {0, 0.5, -1};
    sample.count = 9;
    return sample;
}

// Points and vectors are compared with a tolerance, and the other members exactly.
void expectSame(const Sample& a, const Sample& b) {
    EXPECT_EQ(a.shown, b.shown);
    EXPECT_EQ(a.marked, b.marked);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.style, b.style);
    EXPECT_THAT(a.at, IsNear(b.at));
    EXPECT_EQ(a.size, b.size);
    EXPECT_THAT(a.offset, IsNear(b.offset));
    EXPECT_EQ(a.count, b.count);
}

// The bytes are written with every item. Version 1 reads neither the vector nor the count, version
// 2 adds the vector, and kEveryVersion reads all. Only the last reaches the end of the bytes.
// itemCount gives 7, 8 and 9.
TEST(RecordItems, AReaderOfAnOlderVersionReadsItsItemsOnlyAndKeepsTheOthers) {
    const Sample written = changed();
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::File, ids);
    trelmo::fileOut(out, trelmo::itemsOf(written));
    ASSERT_EQ(out.status(), cad::Status::Ok);

    struct Case {
        int version;
        bool readsOffset;
        bool readsCount;
    };
    for (const Case& c :
         {Case{1, false, false}, Case{2, true, false}, Case{trelmo::kEveryVersion, true, true}}) {
        SCOPED_TRACE(c.version);
        Sample read;
        // Each reader starts from the same written bytes.
        cad::MemoryFiler in(cad::FilerType::File, ids, out.bytes());
        trelmo::fileIn(in, c.version, trelmo::itemsOf(read));
        EXPECT_EQ(in.status(), cad::Status::Ok);
        EXPECT_EQ(in.atEnd(), c.readsCount);
        EXPECT_EQ(read.style, "宋体");
        EXPECT_EQ(read.offset.isEqualTo(written.offset), c.readsOffset);
        EXPECT_EQ(read.count, c.readsCount ? 9 : 0);
        EXPECT_EQ(trelmo::itemCount(trelmo::itemsOf(read), c.version), 7 + c.readsOffset + c.readsCount);
    }
}

TEST(RecordItems, ASaveDataListHoldsEachItemInItsFormAndReadsBackWhole) {
    KQTSaveData data;
    // Booleans become "0"/"1", integers decimal text and reals six decimal places; decimals does
    // not apply here. Points, scales and vectors become three numbers, each followed by "#P#".
    trelmo::putItems(data, trelmo::itemsOf(changed()));
    EXPECT_EQ(data.m_items, (std::vector<std::string>{"0", "1", "-3", "12.500000", "宋体",
                                                      "1.000000#P#2.000000#P#3.000000#P#",
                                                      "2.000000#P#1.500000#P#1.000000#P#",
                                                      "0.000000#P#0.500000#P#-1.000000#P#", "9"}));

    SaveDataCheck check(data);
    // The check uses a default Sample for the item kinds. It counts 9 items, and complete() holds
    // when the list has no more entries.
    EXPECT_EQ(trelmo::checkItems(check, trelmo::kEveryVersion, trelmo::itemsOf(Sample{})), 9);
    EXPECT_TRUE(check.complete());
    Sample read;
    trelmo::getItems(data, trelmo::kEveryVersion, trelmo::itemsOf(read));
    expectSame(read, changed());
}

// Each case replaces one stored item (0 flag, 3 real, 5 point, 6 scale, 8 count) with text of
// another form.
TEST(RecordItems, TheCheckRefusesAListWhoseItemLacksItsForm) {
    struct Case {
        const char* why;
        std::size_t item;
        std::string text;
    };
    for (const Case& c :
         {Case{"a text where a flag is", 0, "yes"}, Case{"a point where a real is", 3, "1#P#2#P#3#P#"},
          Case{"a real where a point is", 5, "1.5"}, Case{"a real where scale factors are", 6, "2"},
          Case{"a real where a count is", 8, "9.5"}}) {
        SCOPED_TRACE(c.why);
        KQTSaveData data;
        trelmo::putItems(data, trelmo::itemsOf(changed()));
        data.m_items[c.item] = c.text;
        SaveDataCheck check(data);
        trelmo::checkItems(check, trelmo::kEveryVersion, trelmo::itemsOf(Sample{}));
        EXPECT_FALSE(check.ok());
    }
}

// A settings section in memory that logs the keys in the order they are read and written.
class MemorySection : public trelmo::SettingsSection {
public:
    // A key that is missing or empty gets the fallback stored under it, so later reads and the
    // final map show it.
    std::string read(const std::string& fallback, const std::string& key) override {
        log.push_back("read " + key);
        std::string& value = values[key];
        if (value.empty())
            value = fallback;
        return value;
    }
    void write(const std::string& value, const std::string& key) override {
        log.push_back("write " + key);
        values[key] = value;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> log;
};

// Keyed items without a rank are read first in item order (H, TS, N), then by rank: CO 1, SHOWN 2.
// H comes from the section, and the rest use their fallbacks. N's "4.9" becomes 4. Out-of-range
// values are clamped to INT_MAX and INT_MIN, and "nan" gives 0.
TEST(RecordItems, SettingsAreReadAndWrittenBackByRankWithTheirDefaultsAndInTheirForms) {
    MemorySection section;
    section.values["H"] = "33.3";
    Sample read = changed();
    trelmo::readSettings(section, trelmo::itemsOf(read));
    EXPECT_EQ(section.log,
              (std::vector<std::string>{"read H", "read TS", "read N", "read CO", "read SHOWN"}));
    EXPECT_EQ(read.colour, 7);
    EXPECT_TRUE(read.shown);
    EXPECT_EQ(read.height, 33.3);
    EXPECT_EQ(read.style, "宋体");
    EXPECT_EQ(read.count, 4); // a whole number, truncated
    for (const auto& [text, whole] : {std::pair{"1e20", INT_MAX}, {"-1e20", INT_MIN}, {"nan", 0}}) {
        section.values["N"] = text;
        trelmo::readSettings(section, trelmo::itemsOf(read));
        EXPECT_EQ(read.count, whole) << text; // held within its type
    }
    EXPECT_TRUE(read.marked); // not a setting: left as it was

    section.log.clear();
    trelmo::writeSettings(section, trelmo::itemsOf(changed()));
    // Writing follows the same order. H has decimals = 2, so 12.5 is written "12.50".
    EXPECT_EQ(section.log,
              (std::vector<std::string>{"write H", "write TS", "write N", "write CO", "write SHOWN"}));
    EXPECT_EQ(section.values, (std::map<std::string, std::string>{
                                  {"CO", "-3"}, {"H", "12.50"}, {"N", "9"}, {"SHOWN", "0"}, {"TS", "宋体"}}));
}

TEST(RecordItems, NamedSettingsAloneAreReadAndWrittenBackInTheOrderNamed) {
    MemorySection section;
    section.values["TS"] = "仿宋";
    Sample read = changed();
    // Only the named keys are read and written, in the order given. Reading SHOWN stores its
    // fallback "1", which is why it shows up in the final map.
    trelmo::readSettings(section, trelmo::itemsOf(read), {"TS", "SHOWN"});
    EXPECT_EQ(read.style, "仿宋");
    EXPECT_TRUE(read.shown);
    EXPECT_EQ(read.colour, -3); // not named: left as it was

    trelmo::writeSettings(section, trelmo::itemsOf(changed()), {"CO", "H"});
    EXPECT_EQ(section.log, (std::vector<std::string>{"read TS", "read SHOWN", "write CO", "write H"}));
    EXPECT_EQ(section.values, (std::map<std::string, std::string>{
                                  {"CO", "-3"}, {"H", "12.50"}, {"SHOWN", "1"}, {"TS", "仿宋"}}));
}

TEST(RecordItems, AListingShowsEachItemUnderTheGroupCodeOfItsKind) {
    cad::ResBuf head;
    cad::ResBuf* tail = &head;
    trelmo::listItems(tail, trelmo::itemsOf(changed()));
    std::vector<short> codes;
    for (const cad::ResBuf* rb = head.rbnext; rb; rb = rb->rbnext)
        codes.push_back(rb->restype);
    // Each boolean takes 290, int16 70, real 40, text 1, point 10, the scale's three factors 41,
    // 42 and 43, the vector 11 and int32 90. That gives 11 buffers from 9 items.
    EXPECT_EQ(codes, (std::vector<short>{290, 290, 70, 40, 1, 10, 41, 42, 43, 11, 90}));
    // head is a local start node, so only the chain after it is released.
    cad::relRb(head.rbnext);
}

TEST(RecordItems, ACopyGivesEachItemTheValueAtItsPlaceInTheOriginal) {
    const Sample original = changed();
    Sample copy;
    trelmo::copyItems(trelmo::itemsOf(original), trelmo::itemsOf(copy));
    expectSame(copy, original);
}

} // namespace
