/*
 * Exercises KQXRecord's named lists of strings kept in a database: creating and naming lists,
 * adding, moving, renaming and deleting entries, renaming and erasing lists, and mapping entries
 * to blocks. The fixture first saves its database to a temporary file. saves() removes that file
 * and then checks whether the operation wrote it again, and savedEntries() reads the file into a
 * second database to see what reached it. The calls report 1 or 0, and list and entry names are
 * matched ignoring case, as each test below checks case by case.
 */
#include "toolkit/KQXRecord.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using cad::StringArray;

class KQXRecordTest : public ::testing::Test {
protected:
    // Saving once at construction puts the database at path, which saves() and savedEntries() then
    // use.
    KQXRecordTest() : path(folder / "blocks.dwg") { EXPECT_EQ(db.saveAs(path), cad::Status::Ok); }

    // True when the operation wrote the database to its file (the file is removed first).
    bool saves(const std::function<void()>& operation) {
        std::filesystem::remove(path);
        operation();
        return std::filesystem::exists(path);
    }
    // The list as the saved file holds it.
    StringArray savedEntries(const std::string& name) {
        // A separate database reads the file, so the check sees what was written rather than the
        // in-memory lists.
        cad::Database saved(false);
        EXPECT_EQ(saved.readDwgFile(path), cad::Status::Ok);
        StringArray entries;
        KQXRecord::GetXRecordData(entries, name, &saved);
        return entries;
    }
    StringArray entries(const std::string& name) {
        StringArray list;
        KQXRecord::GetXRecordData(list, name, &db);
        return list;
    }
    // The ASSERTs stop only this helper, not the calling test, when a step does not return 1.
    void makeList(const std::string& name, const StringArray& list) {
        ASSERT_EQ(KQXRecord::CreatXRecord(name, &db), 1);
        for (const std::string& entry : list)
            ASSERT_EQ(KQXRecord::AddToXRecord(entry, name, &db), 1);
    }
    cad::ObjectId addBlock(const std::string& name) {
        cad::ObjectPtr<cad::BlockTable> blocks(db.blockTableId(), cad::OpenMode::ForWrite);
        auto* block = new cad::BlockTableRecord;
        block->setName(name);
        cad::ObjectId id;
        EXPECT_EQ(blocks->add(block, id), cad::Status::Ok);
        block->close();
        return id;
    }

    cad::Database db;
    testsupport::TempFolder folder;
    std::string path;
};

// GetXRecord gives 0 while there are no lists. "doors" counts as a duplicate of "Doors" and
// neither is created nor saved. An empty name and a null database are refused. GetXRecord appends
// to the array it is given, so "kept" stays first, followed by the names in sorted order.
TEST_F(KQXRecordTest, CreatesListsOnceAndNamesThemInSortedOrder) {
    StringArray names;
    EXPECT_EQ(KQXRecord::GetXRecord(names, &db), 0);
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::CreatXRecord("门", &db), 1); }));
    EXPECT_EQ(KQXRecord::CreatXRecord("Windows", &db), 1);
    EXPECT_EQ(KQXRecord::CreatXRecord("Doors", &db), 1);
    EXPECT_FALSE(saves([&] { EXPECT_EQ(KQXRecord::CreatXRecord("doors", &db), 0); }));
    EXPECT_EQ(KQXRecord::CreatXRecord("", &db), 0);
    names = {"kept"};
    EXPECT_EQ(KQXRecord::GetXRecord(names, &db), 1);
    EXPECT_EQ(names, (StringArray{"kept", "Doors", "Windows", "门"}));
    EXPECT_EQ(KQXRecord::CreatXRecord("Doors", nullptr), 0);
}

TEST_F(KQXRecordTest, AddsEntriesThatAreNotThereIgnoringCaseAndSavesEachChange) {
    makeList("Doors", {"ABC", "D1"});
    // "abc" matches the existing "ABC", so nothing is added. Empty entries, empty list names and
    // unknown lists are refused as well, and the list stays as it was.
    EXPECT_EQ(KQXRecord::AddToXRecord("abc", "Doors", &db), 0);
    EXPECT_EQ(KQXRecord::AddToXRecord("", "Doors", &db), 0);
    EXPECT_EQ(KQXRecord::AddToXRecord("X", "", &db), 0);
    EXPECT_EQ(KQXRecord::AddToXRecord("X", "NoList", &db), 0);
    EXPECT_EQ(entries("Doors"), (StringArray{"ABC", "D1"}));
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::AddToXRecord("单开门", "Doors", &db), 1); }));
    EXPECT_EQ(savedEntries("Doors"), (StringArray{"ABC", "D1", "单开门"}));
}

// Positions count from 1. "B" to 4 gives A,C,D,B. "b" moves B and leaves the spelling given. A
// position past the end moves the entry last. An entry not in the list returns 1 with no change.
// The entry's own place, position 0 or an empty entry returns 0.
TEST_F(KQXRecordTest, MovesAnEntryToAPosition) {
    struct Case {
        std::string entry;
        unsigned int position;
        int result;
        StringArray expected;
    };
    const Case cases[] = {
        {"B", 4, 1, {"A", "C", "D", "B"}}, {"b", 4, 1, {"A", "C", "D", "b"}},
        {"D", 1, 1, {"D", "A", "B", "C"}}, {"B", 9, 1, {"A", "C", "D", "B"}},
        {"X", 2, 1, {"A", "B", "C", "D"}}, {"X", 9, 1, {"A", "B", "C", "D"}},
        {"C", 3, 0, {"A", "B", "C", "D"}}, {"C", 0, 0, {"A", "B", "C", "D"}},
        {"", 1, 0, {"A", "B", "C", "D"}},  {"C", 1, 1, {"C", "A", "B", "D"}},
        {"A", 2, 1, {"B", "A", "C", "D"}},
    };
    for (const Case& c : cases) {
        // Erasing and rebuilding L gives every case the same starting list.
        KQXRecord::DelXRecord("L", &db);
        makeList("L", {"A", "B", "C", "D"});
        EXPECT_EQ(KQXRecord::OrderXRecordData("L", c.entry, c.position, &db), c.result)
            << c.entry << c.position;
        EXPECT_EQ(entries("L"), c.expected) << c.entry << c.position;
    }
    makeList("Empty", {});
    EXPECT_EQ(KQXRecord::OrderXRecordData("Empty", "A", 1, &db), 0);
    EXPECT_EQ(KQXRecord::OrderXRecordData("NoList", "A", 1, &db), 0);
    // Only the last case's order, B,A,C,D, is expected in the file, since each change is saved.
    EXPECT_EQ(savedEntries("L"), (StringArray{"B", "A", "C", "D"}));
}

TEST_F(KQXRecordTest, RemovesAndRenamesEntriesIgnoringCase) {
    makeList("L", {"Abc", "X", "Y"});
    // "x" finds "X" and "Z" takes its place in the list. Deleting "ABC" removes "Abc". Deleting an
    // absent entry still returns 1 and saves, while an empty entry returns 0.
    EXPECT_EQ(KQXRecord::RenameXRecordData("L", "x", "Z", &db), 1);
    EXPECT_EQ(entries("L"), (StringArray{"Abc", "Z", "Y"}));
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::DelXRecordData("L", "ABC", &db), 1); }));
    EXPECT_EQ(savedEntries("L"), (StringArray{"Z", "Y"}));
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::DelXRecordData("L", "none", &db), 1); }));
    EXPECT_EQ(KQXRecord::DelXRecordData("L", "", &db), 0);
    EXPECT_EQ(KQXRecord::DelXRecordData("NoList", "Z", &db), 0);
    EXPECT_EQ(KQXRecord::RenameXRecordData("NoList", "Z", "W", &db), 0);
}

TEST_F(KQXRecordTest, RenamesAndErasesLists) {
    EXPECT_EQ(KQXRecord::DelXRecord("L", &db), 0) << "no dictionary yet";
    makeList("L", {"A"});
    makeList("M", {});
    // "m" clashes with the existing "M" ignoring case, so the rename is refused. A successful
    // rename keeps the list's entries under the new name.
    EXPECT_EQ(KQXRecord::RenameXRecord("L", "m", &db), 0);
    EXPECT_EQ(KQXRecord::RenameXRecord("None", "N", &db), 0);
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::RenameXRecord("L", "N", &db), 1); }));
    EXPECT_EQ(savedEntries("N"), (StringArray{"A"}));
    StringArray names;
    KQXRecord::GetXRecord(names, &db);
    EXPECT_EQ(names, (StringArray{"M", "N"}));

    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::DelXRecord("N", &db), 1); }));
    // Once lists exist, erasing an absent list also returns 1 and saves.
    EXPECT_TRUE(saves([&] { EXPECT_EQ(KQXRecord::DelXRecord("None", &db), 1); }));
    names.clear();
    KQXRecord::GetXRecord(names, &db);
    EXPECT_EQ(names, (StringArray{"M"}));
    EXPECT_EQ(KQXRecord::CreatXRecord("N", &db), 1) << "an erased list's name is free again";
}

TEST_F(KQXRecordTest, FindsTheFirstListHoldingAnEntry) {
    makeList("B-list", {"door", "shared"});
    makeList("A-list", {"Shared"});
    // Lists are searched in sorted name order, so "A-list" is found before "B-list" even though it
    // was created later. No match or an empty entry gives "".
    EXPECT_EQ(KQXRecord::FindBlkSort("SHARED", &db), "A-list");
    EXPECT_EQ(KQXRecord::FindBlkSort("Door", &db), "B-list");
    EXPECT_EQ(KQXRecord::FindBlkSort("none", &db), "");
    EXPECT_EQ(KQXRecord::FindBlkSort("", &db), "");
}

// "A" names no block, so it is left out of the ids, removed from the list and the shorter list is
// saved. A null database or an unknown list gives an empty array.
TEST_F(KQXRecordTest, GivesTheBlocksOfAListAndDropsEntriesNamingNone) {
    const cad::ObjectId b = addBlock("B");
    makeList("L", {"A", "B"});
    EXPECT_EQ(KQXRecord::GetXRecordData("L", &db), (cad::ObjectIdArray{b}));
    EXPECT_EQ(entries("L"), (StringArray{"B"}));
    EXPECT_EQ(savedEntries("L"), (StringArray{"B"}));
    EXPECT_TRUE(KQXRecord::GetXRecordData("L", nullptr).empty());
    EXPECT_TRUE(KQXRecord::GetXRecordData("NoList", &db).empty());
}

} // namespace
