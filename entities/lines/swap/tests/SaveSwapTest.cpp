// The editor reactor's save swap: what is written, what the session holds before and after.

#include "entities/lines/swap/CCmdReactor.h"
#include "entities/lines/swap/DocReactor.h"
#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/lines/swap/SwapSupport.h"

#include "ScratchInstallation.h"
#include "entities/lines/connections/KQGPLine.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/BlockTable.h"
#include "cad/DrawingFile.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/RxClass.h"
#include "cad/UndoLog.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"
#include "toolkit/CXData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using namespace pardel;

// The marks of the references that stand for swapped entities: equipment references, trays,
// broadcast lines, leaders and connection lines.
const char* const kMarks[] = {"KQBLKCOPY", "KQQJCOPY", "KQPASCOPY", "KQLEADCOPY", "KQGLINECOPY"};

// "KQGPLINE CONN" / "INSERT CONN marked KQGLINECOPY": the drawing's model-space entities by DXF
// type and layer, a marked reference noted with its mark, in sorted order.
std::vector<cad::ObjectId> modelSpaceIds(cad::Database& db) {
    // The status of getAt is ignored. The lookup returns the model-space entity ids.
    ObjectPtr<cad::BlockTable> table(db.blockTableId(), OpenMode::ForRead);
    cad::ObjectId model;
    table->getAt(cad::kModelSpace, model);
    return ObjectPtr<cad::BlockTableRecord>(model, OpenMode::ForRead)->entityIds();
}

// Each line is "DXF name, layer", with " marked <mark>" added for every mark the entity carries.
// Sorting makes the order of model-space entities irrelevant.
std::vector<std::string> contents(cad::Database& db) {
    std::vector<std::string> out;
    for (cad::ObjectId id : modelSpaceIds(db)) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        std::string line = entity->isA()->dxfName() + " " + entity->layer();
        for (const char* mark : kMarks)
            if (CXData::IsXData(id, mark))
                line += std::string(" marked ") + mark;
        out.push_back(line);
    }
    std::ranges::sort(out);
    return out;
}

// kEntities is what the session holds, the connection line and the equipment reference. kMarked is
// what a swapped save writes: two INSERTs, each carrying its own mark.
const std::vector<std::string> kEntities{"KQGPLINE CONN", "KQNINSERT CONN"};
const std::vector<std::string> kMarked{"INSERT CONN marked KQBLKCOPY", "INSERT CONN marked KQGLINECOPY"};

// Notes what the drawing holds when the save begins and completes, after Pardel's reactor.
struct Watcher : cad::EditorReactor {
    cad::Database* db = nullptr;
    std::vector<std::string> atBegin, atComplete;
    // At begin, the drawing already shows marked references, so the swap has already happened by
    // the time this reactor runs.
    void beginSave(cad::Database*, const std::string&) override { atBegin = contents(*db); }
    void saveComplete(cad::Database*, const std::string&) override { atComplete = contents(*db); }
};

class SaveSwapTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    // The layer is made frozen and locked, so the swap must get past both flags and then give them
    // back. Each class is registered before its entity is made, and the reactors are attached only
    // after the drawing is built.
    void SetUp() override {
        HostTest::SetUp();
        KQGPLine::rxInit();
        document = cad::DocumentManager::instance().newDocument();
        db = document->database();
        layer = testsupport::addLayer(*db, {.name = "CONN", .frozen = true, .locked = true});
        auto* line = new KQGPLine;
        line->addVertexAt(0, {0, 0}, 0, 0, 0);
        line->addVertexAt(1, {50, 0}, 0, 0, 0);
        line->setLayer(layer);
        lineId = testsupport::addEntity(*db, line);
        FNCRef::rxInit();
        auto* equipment = FCRefInfo::newEquipmentReference(
            testsupport::addBlock(*db, "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})}), {0, 0, 0}, 0, {});
        equipment->setLayer(layer);
        testsupport::addEntity(*db, equipment);
        attachCommandReactor();
        watcher.db = db;
        cad::EditorEvents::instance().addReactor(&watcher);
    }
    // Detaches in the reverse order of attachment.
    void TearDown() override {
        cad::EditorEvents::instance().removeReactor(&watcher);
        detachCommandReactor();
        HostTest::TearDown();
    }
    // A save as the save command runs it.
    cad::Status save(const std::string& command, const std::string& path) {
        CCmdReactor& reactor = *commandReactor();
        reactor.commandWillStart(command);
        const cad::Status status = cad::DocumentManager::instance().saveDocument(document, path);
        if (status == cad::Status::Ok)
            reactor.commandEnded(command);
        else
            reactor.commandFailed(command);
        return status;
    }

    cad::Document* document = nullptr;
    cad::Database* db = nullptr;
    cad::ObjectId layer, lineId;
    Watcher watcher;
    testsupport::TempFolder folder;
};

TEST_F(SaveSwapTest, TheFileHoldsMarkedReferencesAndTheSessionTheEntitiesAgain) {
    const std::string path = folder.path() + "/a.dwg";
    ASSERT_EQ(save("QSAVE", path), cad::Status::Ok);
    EXPECT_EQ(watcher.atBegin, kMarked);
    EXPECT_EQ(watcher.atComplete, kEntities);
    EXPECT_EQ(contents(*db), kEntities);
    ObjectPtr<cad::LayerTableRecord> record(layer, OpenMode::ForRead);
    // After the save, the layer is locked and frozen again, as it was made.
    EXPECT_TRUE(record->isLocked());
    EXPECT_TRUE(record->isFrozen());
    EXPECT_EQ(db->summaryInfo().author, "korva");

    // The written file is read into a separate database to check that it holds the marked
    // references.
    cad::Database written(false);
    ASSERT_EQ(cad::DrawingFileReader::read(written, path), cad::Status::Ok);
    EXPECT_EQ(contents(written), kMarked);
}

// The references and anonymous blocks a save makes leave the drawing once the entities are back:
// saving again and again does not grow the block table, and the save can still be undone.
TEST_F(SaveSwapTest, RepeatedSavesDoNotGrowTheBlockTable) {
    const std::string path = folder.path() + "/d.dwg";
    auto blockRecords = [&] {
        return ObjectPtr<cad::BlockTable>(db->blockTableId(), OpenMode::ForRead)->recordIds(true);
    };
    const std::vector<cad::ObjectId> before = blockRecords();
    for (int i = 0; i < 3; ++i) {
        // Each save is its own undo command, so undoLast below undoes only the last save.
        cad::UndoLog::beginCommand("QSAVE");
        ASSERT_EQ(save("QSAVE", path), cad::Status::Ok);
        cad::UndoLog::endCommand();
        EXPECT_EQ(watcher.atBegin, kMarked);
        EXPECT_EQ(contents(*db), kEntities);
        EXPECT_EQ(blockRecords(), before);
    }
    std::string command;
    // Undoing a save brings back neither the references nor the anonymous blocks.
    ASSERT_EQ(db->undoLog().undoLast(command), cad::Status::Ok);
    EXPECT_EQ(contents(*db), kEntities);
    EXPECT_EQ(blockRecords(), before);
}

TEST_F(SaveSwapTest, AnOpenedOrPastedDrawingGetsItsEntitiesBack) {
    const std::string path = folder.path() + "/r.dwg";
    ASSERT_EQ(save("QSAVE", path), cad::Status::Ok);
    // The document reactor is attached only around the open, so the rebuild it does on opening is
    // what gets checked.
    attachDocReactor();
    cad::Document* opened = nullptr;
    ASSERT_EQ(cad::DocumentManager::instance().openDocument(path, &opened), cad::Status::Ok);
    detachDocReactor();
    EXPECT_EQ(contents(*opened->database()), kEntities);

    // Marked references that came with a paste are rebuilt when the paste ends.
    ASSERT_EQ(cad::DocumentManager::instance().activateDocument(document), cad::Status::Ok);
    {
        // The line's layer is frozen and locked, so the manual swap runs inside a
        // LayerUnlockScope. It stands in for a marked reference that arrived with a paste.
        LayerUnlockScope scope;
        ASSERT_FALSE(SwapOutLine<KQGPLine>(selectWholeDrawing("KQGPLINE").front()).isNull());
    }
    ASSERT_EQ(contents(*db), (std::vector<std::string>{"INSERT CONN marked KQGLINECOPY", "KQNINSERT CONN"}));
    commandReactor()->commandWillStart("PASTECLIP");
    // The start and the end give the command name in different case, and the rebuild still runs
    // when the paste ends.
    commandReactor()->commandEnded("pasteclip");
    EXPECT_EQ(contents(*db), kEntities);
}

TEST_F(SaveSwapTest, SavesThatWriteTheEntitiesThemselves) {
    const std::string path = folder.path() + "/b.dwg";
    // Not a save command: swapped, never restored.
    {
        SCOPED_TRACE("a copy command runs");
        // A save made while COPYCLIP runs writes the entities themselves.
        commandReactor()->commandWillStart("COPYCLIP");
        ASSERT_EQ(save("QSAVE", path), cad::Status::Ok);
        commandReactor()->commandEnded("COPYCLIP");
        EXPECT_EQ(watcher.atBegin, kEntities);
    }
    {
        SCOPED_TRACE("a read-only document");
        // A save of a read-only document also writes the entities unswapped.
        document->setReadOnly(true);
        ASSERT_EQ(save("SAVEAS", path), cad::Status::Ok);
        document->setReadOnly(false);
        EXPECT_EQ(watcher.atBegin, kEntities);
    }
}

TEST_F(SaveSwapTest, AFailedWriteGivesTheEntitiesBackAtTheCommandsEnd) {
    const std::string path = folder.path() + "/c.dwg";
    // The next write fails at the given point. The save helper then reports the command as failed,
    // yet the swap had run and the entities are back afterwards.
    cad::DrawingFileWriter::failNextWriteAt(1);
    EXPECT_NE(save("QSAVE", path), cad::Status::Ok);
    EXPECT_EQ(watcher.atBegin, kMarked);
    EXPECT_EQ(contents(*db), kEntities);
}

} // namespace
