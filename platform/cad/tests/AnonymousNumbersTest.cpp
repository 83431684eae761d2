// The numbers new anonymous blocks get, as the block table keeps them up to date: records added,
// renamed, erased, given back by undo and read from a file.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/TakenNumbers.h"
#include "cad/UndoLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cad;

std::string nameOf(ObjectId id) {
    return ObjectPtr<BlockTableRecord>(id, OpenMode::ForRead)->getName();
}

ObjectId blockNamed(Database& db, const std::string& name) {
    ObjectId id;
    ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt(name, id);
    return id;
}

// The names three new anonymous blocks get.
std::vector<std::string> nextThree(Database& db) {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(nameOf(testsupport::addBlock(db, "*U", {})));
    return names;
}

// Runs the change as one command and undoes it.
void undone(Database& db, const std::function<void()>& change) {
    UndoLog::beginCommand("CHANGE");
    change();
    UndoLog::endCommand();
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), Status::Ok);
}

void rename(Database& db, const std::string& from, const std::string& to) {
    ASSERT_EQ(ObjectPtr<BlockTableRecord>(blockNamed(db, from), OpenMode::ForWrite)->setName(to), Status::Ok);
}

void erase(Database& db, const std::string& name) {
    ASSERT_EQ(ObjectPtr<BlockTableRecord>(blockNamed(db, name), OpenMode::ForWrite)->erase(), Status::Ok);
}

struct NumberCase {
    const char* name;
    // What the drawing gets and what happens to it (once a block has been made as "*U" the table
    // keeps its numbers up to date); the drawing the next blocks are asked of (the one given, or one
    // read from a file).
    std::function<std::unique_ptr<Database>(std::unique_ptr<Database>, const std::string& folder)> change;
    std::vector<std::string> next;
};

void addBlocks(Database& db, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        testsupport::addBlock(db, name, {});
}

const NumberCase kCases[] = {
    {"gaps are filled from the smallest; other forms take no number",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U2", "*u4", "*U05", "*U0", "*UX", "*U18446744073709551615"});
         return db;
     },
     {"*U1", "*U3", "*U5"}},
    {"an erased record's number is free again",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U", "*U", "*U"});
         erase(*db, "*U2");
         return db;
     },
     {"*U2", "*U4", "*U5"}},
    {"a renamed record frees its number and takes its new name's",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U", "*U", "DOOR"});
         rename(*db, "*U1", "WINDOW");
         rename(*db, "DOOR", "*u3");
         return db;
     },
     {"*U1", "*U4", "*U5"}},
    {"undoing an erase takes the number back",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U", "*U"});
         undone(*db, [&] { erase(*db, "*U1"); });
         return db;
     },
     {"*U3", "*U4", "*U5"}},
    {"undoing a rename takes the old number back and frees the new one",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U"});
         undone(*db, [&] { rename(*db, "*U1", "*U2"); });
         return db;
     },
     {"*U2", "*U3", "*U4"}},
    {"undoing new blocks frees their numbers",
     [](std::unique_ptr<Database> db, const std::string&) {
         addBlocks(*db, {"*U"});
         undone(*db, [&] { addBlocks(*db, {"*U", "*U"}); });
         return db;
     },
     {"*U2", "*U3", "*U4"}},
    {"a drawing read from a file takes its records' numbers",
     [](std::unique_ptr<Database> db, const std::string& folder) {
         addBlocks(*db, {"*U", "*U", "*U", "*U"});
         erase(*db, "*U1");
         erase(*db, "*U3");
         EXPECT_EQ(db->saveAs(folder + "/numbers.dwg"), Status::Ok);
         auto read = std::make_unique<Database>(false);
         EXPECT_EQ(read->readDwgFile(folder + "/numbers.dwg"), Status::Ok);
         return read;
     },
     {"*U1", "*U3", "*U5"}},
};

TEST(AnonymousNumbers, ANewBlockTakesTheSmallestNumberNoLiveRecordTakes) {
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        std::unique_ptr<Database> db = c.change(std::make_unique<Database>(), folder.path());
        EXPECT_EQ(nextThree(*db), c.next);
    }
}

// A name a live record takes in another letter case is refused; the number it names is not given out.
TEST(AnonymousNumbers, ANameTakenInAnotherCaseIsRefused) {
    Database db;
    testsupport::addBlock(db, "*u1", {});
    auto* record = new BlockTableRecord;
    record->setName("*U1");
    ObjectPtr<BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
    EXPECT_EQ(table->add(record), Status::DuplicateRecordName);
    delete record;
    table.close();
    EXPECT_EQ(nextThree(db), (std::vector<std::string>{"*U2", "*U3", "*U4"}));
}

TEST(TakenNumbers, RunsJoinAndSplitAsNumbersComeAndGo) {
    struct Step {
        bool taking;
        std::uint64_t number;
        std::uint64_t smallestFree;
    };
    // Two names take 2 for a while: it is free only once both let it go.
    const Step steps[] = {{true, 3, 1},  {true, 1, 2}, {true, 2, 4},  {true, 5, 4},
                          {true, 4, 6},  {true, 2, 6}, {false, 2, 6}, {false, 2, 2},
                          {false, 1, 1}, {true, 1, 2}, {true, 2, 6},  {false, 7, 6}};
    TakenNumbers numbers;
    EXPECT_EQ(numbers.smallestFree(), 1u);
    for (const Step& step : steps) {
        SCOPED_TRACE((step.taking ? "taking " : "releasing ") + std::to_string(step.number));
        step.taking ? numbers.take(step.number) : numbers.release(step.number);
        EXPECT_EQ(numbers.smallestFree(), step.smallestFree);
    }
}

} // namespace
