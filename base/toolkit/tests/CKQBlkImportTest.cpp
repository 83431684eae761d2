// CKQBlk's import of definitions: from drawing files (our own, written as side drawings) and from
// other drawings in memory, reused or replaced by name.

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/DrawingFile.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Files.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"

#include <algorithm>
#include <cctype>

namespace {

using namespace cad;

class CKQBlkImportTest : public testsupport::BlockDrawing {
protected:
    // A library drawing with the block "EQ" (a circle and the attribute definitions NAME and ROOM)
    // and the block "Frame", written to "Lib.dwg".
    void SetUp() override {
        BlockDrawing::SetUp();
        Database library;
        addBlock(library, "EQ",
                 {new Circle({0, 0, 0}, 2), attDef("NAME", "socket", {3, 0, 0}, "Name?"),
                  attDef("ROOM", "101", {3, -3, 0}, "Room?")});
        addBlock(library, "Frame", {new Line({0, 0, 0}, {420, 297, 0})});
        {
            ObjectPtr<BlockTableRecord> space(library.modelSpaceId(), OpenMode::ForWrite);
            auto* line = new Line({0, 0, 0}, {5, 5, 0});
            space->appendEntity(line);
            line->close();
        }
        libraryPath = save(library, "Lib.dwg");
    }

    // The kinds of a definition's entities, in order.
    static std::vector<std::string> kindsIn(ObjectId block) {
        std::vector<std::string> kinds;
        for (ObjectId id : entitiesOf(block)) {
            ObjectPtr<DbObject> open(id, OpenMode::ForRead);
            kinds.push_back(open->isA()->name());
        }
        return kinds;
    }
    // This is the contents of the library's "EQ" in order: the circle, then NAME and ROOM.
    static std::vector<std::string> equipmentKinds() {
        return {Circle::desc()->name(), AttributeDefinition::desc()->name(),
                AttributeDefinition::desc()->name()};
    }

    std::string libraryPath;
};

TEST_F(CKQBlkImportTest, BringsABlockWithItsAttributeDefinitionsFromADrawingFile) {
    const ObjectId eq = CKQBlk::InsertBlockFromDwg(&db, libraryPath, "EQ", "", 0);
    ASSERT_FALSE(eq.isNull());
    EXPECT_EQ(eq.database(), &db);
    EXPECT_EQ(CKQBlk::GetBlkRecName(eq), "EQ");
    EXPECT_EQ(kindsIn(eq), equipmentKinds());
    StringArray tags, prompts;
    CKQBlkAtt::GetAllTagPrm(eq, tags, prompts);
    EXPECT_EQ(tags, (StringArray{"NAME", "ROOM"}));
    EXPECT_EQ(prompts, (StringArray{"Name?", "Room?"}));

    // Under a new name, from a path written with backslashes and in other letter case.
    std::string windowsPath = libraryPath;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    // The last seven characters, "Lib.dwg", are swapped for "lib.DWG". The file is still found, so
    // neither the separator nor the case of the file name matters.
    windowsPath.replace(windowsPath.size() - 7, 7, "lib.DWG");
    const ObjectId renamed = CKQBlk::InsertBlockFromDwg(&db, windowsPath, "Frame", "Border", 0);
    EXPECT_EQ(CKQBlk::GetBlkRecName(renamed), "Border");
    EXPECT_EQ(kindsIn(renamed), (std::vector<std::string>{Line::desc()->name()}));
}

TEST_F(CKQBlkImportTest, ATargetsOwnDefinitionIsReusedOrReplacedFromTheFile) {
    Database target;
    const ObjectId own = addBlock(target, "EQ", {new Line({0, 0, 0}, {1, 0, 0})});
    // With the last argument 0, the target's own "EQ" is returned as it is, still holding only its
    // line.
    EXPECT_EQ(CKQBlk::InsertBlockFromDwg(&target, libraryPath, "EQ", "", 0), own);
    EXPECT_EQ(kindsIn(own), (std::vector<std::string>{Line::desc()->name()}));

    // With 1, the definition keeps its id and its contents are replaced by the library's.
    const ObjectId replaced = CKQBlk::InsertBlockFromDwg(&target, libraryPath, "EQ", "", 1);
    EXPECT_EQ(replaced, own);
    EXPECT_EQ(kindsIn(replaced), equipmentKinds());
}

TEST_F(CKQBlkImportTest, TheWorkingDrawingsDefinitionWinsWithoutTheFileBeingRead) {
    const ObjectId working = addBlock("EQ", {});
    Database target;
    // The working drawing already holds "EQ", and "eq" matches it case-insensitively. Its id comes
    // back even though the file is missing, another name is given and replacing is asked for.
    EXPECT_EQ(CKQBlk::InsertBlockFromDwg(&target, pathOf("missing.dwg"), "eq", "Other", 1), working);
    EXPECT_TRUE(CKQBlk::InsertBlockFromDwg(&target, pathOf("missing.dwg"), "Frame", "", 0).isNull());
    EXPECT_TRUE(CKQBlk::InsertBlockFromDwg(&target, libraryPath, "None", "", 0).isNull());
    EXPECT_TRUE(CKQBlk::InsertBlockFromDwg(nullptr, libraryPath, "Frame", "", 0).isNull());
}

TEST_F(CKQBlkImportTest, CopiesADefinitionBetweenDrawingsInMemory) {
    Database source;
    const ObjectId eq = addBlock(source, "EQ", {new Line({0, 0, 0}, {1, 0, 0}), attDef("NAME", "x", {})});
    Database target;
    const ObjectId copy = CKQBlk::InsertBlockFromDb(&target, &source, "EQ", "", 0);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.database(), &target);
    EXPECT_EQ(entitiesOf(copy).size(), 2u);
    // Copying by record id with no new name returns the copy made before instead of making
    // another.
    EXPECT_EQ(CKQBlk::InsertBlockFromDb(&target, eq, "", 0), copy);
    const ObjectId renamed = CKQBlk::InsertBlockFromDb(&target, eq, "Copy", 0);
    EXPECT_EQ(CKQBlk::GetBlkRecName(renamed), "Copy");
    EXPECT_TRUE(CKQBlk::InsertBlockFromDb(&target, &source, "None", "", 0).isNull());
    EXPECT_TRUE(CKQBlk::InsertBlockFromDb(&target, nullptr, "EQ", "", 0).isNull());
    EXPECT_TRUE(CKQBlk::InsertBlockFromDb(&target, ObjectId(), "", 0).isNull());
}

TEST_F(CKQBlkImportTest, InsertsADrawingFileAsABlockAndReportsAFileThatCannotBe) {
    ObjectId record;
    // A null drawing means the working drawing. The new record holds only the library's model
    // space, the single line, and none of its block definitions.
    EXPECT_EQ(CKQBlk::InsertDwgFile(libraryPath.c_str(), "Whole", record, nullptr), 1);
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record.database(), &db);
    EXPECT_EQ(kindsIn(record), (std::vector<std::string>{Line::desc()->name()}));

    const std::string missing = pathOf("missing.dwg");
    // A missing file returns 0, nulls the record and leaves no "Missing" definition behind.
    EXPECT_EQ(CKQBlk::InsertDwgFile(missing.c_str(), "Missing", record, &db), 0);
    EXPECT_TRUE(record.isNull());
    ObjectId none;
    EXPECT_FALSE(CKQBlk::GetRecid("Missing", none));
    EXPECT_EQ(CKQBlk::InsertDwgFile(libraryPath.c_str(), "bad|name", record, &db), 0);
}

TEST_F(CKQBlkImportTest, InsertDwgFileNeedsADrawing) {
    DocumentManager::instance().setWorkingDatabase(nullptr);
    ASSERT_EQ(DocumentManager::instance().workingDatabase(), nullptr);
    ObjectId record = db.modelSpaceId();
    // Without a working drawing or a target, the call returns 0 and, unlike a missing file, leaves
    // `record` as it was.
    EXPECT_EQ(CKQBlk::InsertDwgFile(libraryPath.c_str(), "Whole", record, nullptr), 0);
    EXPECT_EQ(record, db.modelSpaceId());
}

// A folder, or a damaged file, given where a drawing file is expected imports nothing and names no
// block; nothing of the file is used. One file has a byte flipped; in the other the block records'
// class name is unknown, with the checksum made to match, so its records would be placeholders.
TEST_F(CKQBlkImportTest, AFolderOrADamagedFileImportsNothing) {
    std::string bytes;
    ASSERT_TRUE(os::readFile(libraryPath, bytes));
    std::string flipped = bytes;
    // A single bit is flipped in the middle byte of the file.
    flipped[flipped.size() / 2] ^= 0x10;
    const std::string damaged = pathOf("Damaged.dwg");
    ASSERT_TRUE(os::replaceFile(damaged, flipped));
    std::string renamed = bytes;
    // Only the first character of each occurrence is changed, so every block-record class name is
    // made unknown.
    for (std::size_t at = renamed.find("BlockTableRecord"); at != std::string::npos;
         at = renamed.find("BlockTableRecord", at + 1))
        renamed[at] = 'X';
    // reseal recomputes the checksum, so this file fails only on its content.
    ASSERT_TRUE(cad::DrawingFileWriter::reseal(renamed));
    const std::string unknown = pathOf("Unknown.dwg");
    ASSERT_TRUE(os::replaceFile(unknown, renamed));
    ASSERT_TRUE(os::createFolder(pathOf("Folder.dwg")));

    // "." and the empty relative path are folders as well. In each case GetAllBLKname returns 0
    // and empties the stale list.
    for (const std::string& path : {std::string("."), pathOf(""), pathOf("Folder.dwg"), damaged, unknown}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(CKQBlk::InsertBlockFromDwg(&db, path, "EQ", "", 0).isNull());
        cad::StringArray names{"stale"};
        EXPECT_EQ(CKQBlk::GetAllBLKname(path, names), 0);
        EXPECT_TRUE(names.empty());
        ObjectId record;
        EXPECT_EQ(CKQBlk::InsertDwgFile(path.c_str(), "Whole", record, &db), 0);
        EXPECT_TRUE(record.isNull());
    }
}

} // namespace
