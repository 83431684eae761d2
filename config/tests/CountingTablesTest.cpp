// Sorting of the block table and of the counting blocks, and the counting blocks' duplicates.

#include "StoreProject.h"

#include "config/EntCountarr.h"
#include "config/EntDBarr.h"

namespace {

// Fixture for the counting-block array tests; only the block name is filled in, so sorting and
// duplicate removal run with every other field at its default.
class CountingTables : public testsupport::StoreProject {
protected:
    // Makes one record per name in the given order, so the input order is the order before any
    // sort.
    static EntCountarr counting(const cad::StringArray& names) {
        EntCountarr array;
        for (const std::string& name : names) {
            EntCount record;
            record.BBNAME = name;
            array.records.push_back(record);
        }
        return array;
    }
    // Reads the names back in record order, which is what the sort and duplicate checks compare.
    static cad::StringArray namesOf(const EntCountarr& array) {
        cad::StringArray names;
        for (const EntCount& record : array.records)
            names.push_back(record.BBNAME);
        return names;
    }
};

TEST_F(CountingTables, CountingBlocksSortByTheNumberInFrontOfTheirName) {
    struct Case {
        cad::StringArray names;
        cad::StringArray sorted;
        std::vector<int> keys;
    };
    // Keys are numeric, not text: "1000-b" and "301-a" sort as 301 then 1000. "喇叭" and "301-" both
    // get key 99999 and so sort last. "-z" gets 0. The equal keys of "3-c" and "3-a" keep their
    // input order.
    const Case cases[] = {
        {{}, {}, {}},
        {{"7-a"}, {"7-a"}, {7}},
        {{"1000-b", "301-a"}, {"301-a", "1000-b"}, {301, 1000}},
        {{"喇叭", "20-x", "301-", "5-y"}, {"5-y", "20-x", "喇叭", "301-"}, {5, 20, 99999, 99999}},
        {{"-z", "3-c", "3-a"}, {"-z", "3-c", "3-a"}, {0, 3, 3}},
    };
    for (const Case& c : cases) {
        EntCountarr array = counting(c.names);
        // sortdata both reorders the records and stores each record's key in sortKey, which the
        // loop below reads back.
        array.sortdata();
        EXPECT_EQ(namesOf(array), c.sorted);
        std::vector<int> keys;
        for (const EntCount& record : array.records)
            keys.push_back(record.sortKey);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(CountingTables, RemovingDuplicatesKeepsTheFirstOfEveryNameAndDropsNamelessOnes) {
    // "A" and "a" count as different names, so the comparison is case-sensitive. The nameless
    // record is dropped. Record 3's label marks the second "A", which must be the one removed.
    EntCountarr array = counting({"A", "", "B", "A", "a"});
    array.records[3].BLNAME = "second";
    array.removesame();
    EXPECT_EQ(namesOf(array), (cad::StringArray{"A", "B", "a"}));
    // The kept "A" is the first one, with its empty label, not the one labelled "second".
    EXPECT_EQ(array.records[0].BLNAME, "");
}

// Ascending by BSHOWID, so 0 comes first. "c" stays ahead of "c2" because their numbers tie at 3
// and the sort keeps equal numbers in input order.
TEST_F(CountingTables, BlocksSortByDisplayNumberKeepingTheOrderOfEqualNumbers) {
    EntDBarr blocks;
    for (const auto& [name, id] :
         std::vector<std::pair<std::string, int>>{{"c", 3}, {"a", 1}, {"c2", 3}, {"z", 0}}) {
        EntDB record;
        record.BBNAME = name;
        record.BSHOWID = id;
        blocks.records.push_back(record);
    }
    blocks.sortdata();
    cad::StringArray names;
    for (const EntDB& record : blocks.records)
        names.push_back(record.BBNAME);
    EXPECT_EQ(names, (cad::StringArray{"z", "a", "c", "c2"}));
}

} // namespace
