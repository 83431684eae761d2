// The objects of a drawing read from a file live in blocks the drawing owns: every way an object
// leaves (dropped after its erase, replaced by a placeholder, handed over, its drawing destroyed
// with it open or after it was taken out) gives its memory back, and the next object of its size
// takes the place it left.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/IdMapping.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/UndoLog.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace cad;

// A drawing of three lines read from a file.
struct ReadDrawing {
    explicit ReadDrawing(const testsupport::TempFolder& folder) : db(std::make_unique<Database>(false)) {
        Database made;
        for (double y : {0.0, 1.0, 2.0})
            testsupport::addEntity(made, new Line({0, y, 0}, {1, y, 0}));
        const std::string path = folder / "lines.dwg";
        EXPECT_EQ(made.saveAs(path), Status::Ok);
        EXPECT_EQ(db->readDwgFile(path), Status::Ok);
        lines = ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds();
    }

    std::unique_ptr<Database> db;
    std::vector<ObjectId> lines;
};

void erase(ObjectId id) {
    ASSERT_EQ(ObjectPtr<DbObject>(id, OpenMode::ForWrite)->erase(), Status::Ok);
}

// A deep clone of the drawing's last line in its model space.
const DbObject* cloneLastLine(ReadDrawing& drawing) {
    IdMapping map;
    EXPECT_EQ(Database::deepCloneObjects({drawing.lines.back()}, drawing.db->modelSpaceId(), map),
              Status::Ok);
    IdPair pair;
    EXPECT_TRUE(map.compute(drawing.lines.back(), pair));
    return objectIn(pair.value);
}

TEST(ObjectArena, AnObjectThatLeavesItsDrawingGivesItsPlaceToTheNextObjectOfItsSize) {
    struct Case {
        const char* path;
        // Takes the drawing's first line out of it.
        std::function<void(ReadDrawing&)> takeOut;
    };
    const Case cases[] = {
        {"erased and dropped",
         [](ReadDrawing& drawing) {
             erase(drawing.lines.front());
             EXPECT_EQ(drawing.db->dropErased({drawing.lines.front()}), 1u);
         }},
        {"replaced by a placeholder",
         [](ReadDrawing& drawing) { EXPECT_EQ(keepAsPlaceholder(drawing.lines.front()), Status::Ok); }},
        {"handed over to a new object",
         [](ReadDrawing& drawing) {
             DbObject* old = nullptr;
             ASSERT_EQ(Database::openObject(old, drawing.lines.front(), OpenMode::ForWrite), Status::Ok);
             auto* successor = new Line({5, 5, 0}, {6, 6, 0});
             ASSERT_EQ(Database::handOverTo(old, successor), Status::Ok);
             successor->close();
             delete old;
         }},
    };
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReadDrawing drawing(folder);
        const DbObject* left = objectIn(drawing.lines.front());
        c.takeOut(drawing);
        // A line made outside any drawing comes from the heap and leaves the place to the clone.
        const std::unique_ptr<Line> loose = std::make_unique<Line>();
        EXPECT_NE(loose.get(), left);
        EXPECT_EQ(cloneLastLine(drawing), left);
    }
}

TEST(ObjectArena, ADrawingGoesWithItsObjectsOpenOrClosed) {
    testsupport::TempFolder folder;
    const std::size_t before = DbObject::liveCount();
    {
        ReadDrawing drawing(folder);
        DbObject* reading = nullptr;
        DbObject* writing = nullptr;
        ASSERT_EQ(Database::openObject(reading, drawing.lines[0], OpenMode::ForRead), Status::Ok);
        ASSERT_EQ(Database::openObject(writing, drawing.lines[1], OpenMode::ForWrite), Status::Ok);
    }
    EXPECT_EQ(DbObject::liveCount(), before);
}

TEST(ObjectArena, AnObjectTakenOutOfItsDrawingOutlivesTheDrawing) {
    testsupport::TempFolder folder;
    auto drawing = std::make_unique<ReadDrawing>(folder);
    DbObject* replaced = nullptr;
    auto* placeholder = new PlaceholderEntity;
    ASSERT_EQ(DrawingFileReader::replaceWithPlaceholder(drawing->lines.front(), placeholder, replaced),
              Status::Ok);
    placeholder->close();
    drawing.reset();
    auto* line = static_cast<Line*>(replaced);
    EXPECT_EQ(line->endPoint(), (geom::Point3d{1, 0, 0}));
    delete replaced;
}

TEST(ObjectArena, UndoingAnEraseGivesTheReadObjectBackInItsPlace) {
    testsupport::TempFolder folder;
    ReadDrawing drawing(folder);
    const DbObject* line = objectIn(drawing.lines.front());
    UndoLog::beginCommand("ERASE");
    erase(drawing.lines.front());
    UndoLog::endCommand();
    std::string command;
    ASSERT_EQ(drawing.db->undoLog().undoLast(command), Status::Ok);
    EXPECT_FALSE(drawing.lines.front().isErased());
    EXPECT_EQ(objectIn(drawing.lines.front()), line);
    EXPECT_EQ(drawing.db->dropErased({drawing.lines.front()}), 0u);
}

} // namespace
