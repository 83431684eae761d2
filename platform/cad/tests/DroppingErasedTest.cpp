// Erased objects that nothing can give back leave the drawing for good, with what they own; those
// the undo history or another object can still reach stay.

#include "testing/Drawing.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cad;

Status openStatus(ObjectId id) {
    DbObject* object = nullptr;
    const Status status = Database::openObject(object, id, OpenMode::ForRead, true);
    if (object)
        object->close();
    return status;
}

bool listed(const std::vector<ObjectId>& ids, ObjectId id) {
    return std::ranges::find(ids, id) != ids.end();
}

std::vector<ObjectId> blockRecords(Database& db) {
    return ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->recordIds(true);
}

std::vector<ObjectId> modelSpace(Database& db) {
    return ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds(true);
}

void erase(ObjectId id) {
    ASSERT_EQ(ObjectPtr<DbObject>(id, OpenMode::ForWrite, true)->erase(), Status::Ok);
}

// An anonymous block holding a line, with a reference to it in model space; each piece is made,
// and erased, while a command runs (its undo would only erase them again) or outside commands.
struct Made {
    ObjectId block, line, reference;
};

Made makeAndErase(Database& db) {
    Made made;
    auto* line = new Line({0, 0, 0}, {1, 0, 0});
    made.block = testsupport::addBlock(db, "*U", {line});
    made.line = line->objectId();
    made.reference = testsupport::addEntity(db, new BlockReference({0, 0, 0}, made.block));
    erase(made.reference);
    erase(made.block);
    return made;
}

TEST(DroppingErased, WhatWasMadeAndErasedInTheCommandRunningNowLeavesWithWhatItOwns) {
    for (const bool inCommand : {true, false}) {
        SCOPED_TRACE(inCommand ? "in a command" : "outside commands");
        Database db;
        const std::vector<ObjectId> recordsBefore = blockRecords(db);
        if (inCommand)
            UndoLog::beginCommand("SAVE");
        const Made made = makeAndErase(db);
        EXPECT_EQ(db.dropErased({made.reference, made.block, made.block}), 3u);
        if (inCommand)
            UndoLog::endCommand();
        EXPECT_EQ(blockRecords(db), recordsBefore);
        EXPECT_FALSE(listed(modelSpace(db), made.reference));
        for (ObjectId id : {made.block, made.line, made.reference})
            EXPECT_EQ(openStatus(id), Status::PermanentlyErased);
        // Undoing the command has nothing left to erase.
        std::string command;
        EXPECT_EQ(db.undoLog().undoLast(command), inCommand ? Status::Ok : Status::NotApplicable);
        EXPECT_EQ(blockRecords(db), recordsBefore);
    }
}

struct StayCase {
    const char* name;
    // Makes the drawing's erased block reachable (or not erased at all); the ids given to drop.
    std::function<std::vector<ObjectId>(Database&, const Made&)> reach;
};

const StayCase kStays[] = {
    {"not erased",
     [](Database&, const Made& made) {
         EXPECT_EQ(ObjectPtr<DbObject>(made.block, OpenMode::ForWrite, true)->erase(false), Status::Ok);
         return std::vector<ObjectId>{made.block};
     }},
    {"erased by a later command, whose undo gives it back",
     [](Database&, const Made& made) {
         EXPECT_EQ(ObjectPtr<DbObject>(made.block, OpenMode::ForWrite, true)->erase(false), Status::Ok);
         UndoLog::beginCommand("ERASE");
         erase(made.block);
         UndoLog::endCommand();
         return std::vector<ObjectId>{made.block};
     }},
    {"open for read",
     [](Database&, const Made& made) {
         DbObject* open = nullptr;
         EXPECT_EQ(Database::openObject(open, made.line, OpenMode::ForRead), Status::Ok);
         return std::vector<ObjectId>{made.block};
     }},
    {"followed by another object",
     [](Database& db, const Made& made) {
         const ObjectId follower = testsupport::addEntity(db, new Line({0, 0, 0}, {2, 0, 0}));
         EXPECT_EQ(ObjectPtr<DbObject>(made.line, OpenMode::ForWrite)->addPersistentReactor(follower),
                   Status::Ok);
         return std::vector<ObjectId>{made.block};
     }},
};

TEST(DroppingErased, WhatCanStillBeReachedStays) {
    for (const StayCase& c : kStays) {
        SCOPED_TRACE(c.name);
        Database db;
        const Made made = makeAndErase(db);
        const std::vector<ObjectId> given = c.reach(db, made);
        EXPECT_EQ(db.dropErased(given), 0u);
        EXPECT_TRUE(listed(blockRecords(db), made.block));
        EXPECT_EQ(openStatus(made.line), Status::Ok);
    }
}

} // namespace
