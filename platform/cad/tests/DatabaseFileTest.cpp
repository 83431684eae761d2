// Drawing files: the tables, dictionaries, xrecords and extended data of a drawing come back equal
// in a new process, and damaged files are refused.

#include "testing/Drawing.h"
#include "testing/FreshProcess.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/Varint.h"
#include "cad/Xrecord.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include "os/Files.h"
#include "testing/FileSizeLimit.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace cad;

// Environment variable that carries the saved file's path to the read-back test in the fresh
// process. The writing test and DISABLED_ReadBack must both use this same name.
const char* kPathVariable = "CAD_TEST_DRAWING";

// A layer drawn with "Continuous".
ObjectId addLayer(Database& db, const char* name, int color, bool off, bool frozen, bool locked) {
    // Returns the new layer's id. Callers use it to make the layer current or to erase it.
    // expectLayer compares the linetype against db.continuousLinetype(), so both calls must
    // resolve to the same record.
    return testsupport::addLayer(db, {.name = name,
                                      .color = color,
                                      .linetype = db.continuousLinetype(),
                                      .off = off,
                                      .frozen = frozen,
                                      .locked = locked});
}

// Builds the drawing every check below expects.
void buildDrawing(Database& db) {
    // EQUIP is locked and CABLES is off and frozen. Across the two layers, each of the off, frozen
    // and locked flags is therefore checked both true and false.
    addLayer(db, "EQUIP", 1, false, false, true);
    ObjectId cables = addLayer(db, "CABLES", 3, true, true, false);
    // The current layer is checked by name after reading: expectDrawing opens db.clayer() and
    // expects "CABLES".
    db.setClayer(cables);
    // Registers the application name that the 1001 group of the layer's extended data names below.
    testsupport::addRegApp(db, "KQXTYPE");
    {
        // The table stays open for write only inside these braces. The new record is handed to the
        // table by add and then closed, not deleted.
        ObjectPtr<TextStyleTable> styles(db.textStyleTableId(), OpenMode::ForWrite);
        auto* style = new TextStyleTableRecord;
        style->setName("KQ_TEXT");
        style->setFileName("simplex.shx");
        style->setBigFontFileName("hztxt.shx");
        style->setTextSize(3.5);
        style->setXScale(0.7);
        style->setObliquingAngle(0.25);
        styles->add(style);
        style->close();
    }
    {
        ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForWrite);
        // The two "*U" entries are anonymous blocks. expectDrawing expects them back as "*U1" and
        // "*U2", numbered in the order they were added.
        for (const char* name : {"SOCKET", "*U", "*U"}) {
            auto* block = new BlockTableRecord;
            block->setName(name);
            block->setOrigin({1, 2, 0});
            block->setPreviewIcon({1, 2, 3, 250});
            ASSERT_EQ(blocks->add(block), Status::Ok);
            block->close();
        }
        auto* plan = new BlockTableRecord;
        plan->setName("PLAN");
        // Only the flags that make an external reference are its own.
        EXPECT_EQ(plan->setExternalReference(BlockTableRecord::kExternalReference | 1, "plan.dwg"),
                  Status::InvalidInput);
        ASSERT_EQ(plan->setExternalReference(
                      BlockTableRecord::kExternalReference | BlockTableRecord::kOverlay, "../plans/plan.dwg"),
                  Status::Ok);
        ASSERT_EQ(blocks->add(plan), Status::Ok);
        plan->close();
    }
    // Extended data on a layer record, an extension dictionary with an xrecord on a block.
    {
        ObjectId equip;
        // The read-opened table is a temporary, so it closes at the end of this statement, before
        // the layer record is opened for write.
        ObjectPtr<LayerTable>(db.layerTableId(), OpenMode::ForRead)->getAt("EQUIP", equip);
        ObjectPtr<LayerTableRecord> layer(equip, OpenMode::ForWrite);
        // One group of each kind follows the 1001 application name: a string, a real, a 16-bit and
        // a 32-bit integer, and a point. 70000 does not fit in 16 bits, which is why it is filed
        // as 1071. expectDrawing compares the whole chain.
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQXTYPE")},
                                      {1000, std::string("100")},
                                      {1040, 2.5},
                                      {1070, short(7)},
                                      {1071, std::int32_t(70000)},
                                      {1010, std::array<double, 3>{1, 2, 3}}}));
        ASSERT_EQ(layer->setXData(xdata.get()), Status::Ok);
    }
    // The block, its dictionary and the named objects dictionary stay open until the function
    // returns. Their ObjectPtrs close them in reverse order of declaration.
    ObjectId socket;
    ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("SOCKET", socket);
    ObjectPtr<BlockTableRecord> block(socket, OpenMode::ForWrite);
    // The extension dictionary must be created before its id can be opened on the next line.
    ASSERT_EQ(block->createExtensionDictionary(), Status::Ok);
    ObjectPtr<Dictionary> extension(block->extensionDictionary(), OpenMode::ForWrite);
    auto* record = new Xrecord;
    // Group 1 holds non-ASCII text, so the file's string encoding is checked on the way back.
    ResBufPtr data(buildRbChain({{1, std::string("点位")}, {40, 12.5}, {70, short(3)}}));
    record->setFromRbChain(data.get());
    ObjectId recordId;
    // Stored as "APP_KQDATA" but looked up as "app_kqdata" in expectDrawing, so dictionary keys
    // must match regardless of letter case.
    ASSERT_EQ(extension->setAt("APP_KQDATA", record, recordId), Status::Ok);
    record->close();

    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
    auto* strings = new Dictionary;
    ObjectId stringsId;
    // An empty dictionary. Only the presence of its key is checked after reading.
    named->setAt("JTLRYZWJVWSK", strings, stringsId);
    strings->close();
}

// SCOPED_TRACE labels every failure below with the layer's name. The ASSERT returns from this
// helper only, leaving the caller to go on with the next layer.
void expectLayer(const Database& db, const char* name, int color, bool off, bool frozen, bool locked) {
    SCOPED_TRACE(name);
    ObjectId id;
    ASSERT_EQ(ObjectPtr<LayerTable>(db.layerTableId(), OpenMode::ForRead)->getAt(name, id), Status::Ok);
    ObjectPtr<LayerTableRecord> layer(id, OpenMode::ForRead);
    EXPECT_EQ(layer->colorIndex(), color);
    EXPECT_EQ(layer->isOff(), off);
    EXPECT_EQ(layer->isFrozen(), frozen);
    EXPECT_EQ(layer->isLocked(), locked);
    EXPECT_EQ(layer->linetypeObjectId(), db.continuousLinetype());
}

// Every value buildDrawing put in, read from `db`.
void expectDrawing(const Database& db) {
    expectLayer(db, "EQUIP", 1, false, false, true);
    expectLayer(db, "CABLES", 3, true, true, false);
    // Reading the name through the current-layer id shows that the id was mapped to the right
    // record after the read.
    EXPECT_EQ(ObjectPtr<LayerTableRecord>(db.clayer(), OpenMode::ForRead)->getName(), "CABLES");

    ObjectId styleId;
    // Looked up in lower case although added as "KQ_TEXT", so text style lookups ignore letter
    // case.
    ASSERT_EQ(ObjectPtr<TextStyleTable>(db.textStyleTableId(), OpenMode::ForRead)->getAt("kq_text", styleId),
              Status::Ok);
    ObjectPtr<TextStyleTableRecord> style(styleId, OpenMode::ForRead);
    EXPECT_EQ(style->fileName(), "simplex.shx");
    EXPECT_EQ(style->bigFontFileName(), "hztxt.shx");
    // Exact comparisons: the doubles must come back bit for bit, not merely close.
    EXPECT_EQ(style->textSize(), 3.5);
    EXPECT_EQ(style->xScale(), 0.7);
    EXPECT_EQ(style->obliquingAngle(), 0.25);

    std::vector<std::string> blockNames;
    for (ObjectId id : ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->recordIds())
        blockNames.push_back(ObjectPtr<BlockTableRecord>(id, OpenMode::ForRead)->getName());
    // Records are listed in insertion order, after the two default spaces. The anonymous names
    // have been given the numbers 1 and 2.
    EXPECT_EQ(blockNames,
              (std::vector<std::string>{"*Model_Space", "*Paper_Space", "SOCKET", "*U1", "*U2", "PLAN"}));
    ObjectId planId;
    ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("PLAN", planId);
    ObjectPtr<BlockTableRecord> plan(planId, OpenMode::ForRead);
    EXPECT_TRUE(plan->isExternalReference());
    EXPECT_TRUE(plan->isOverlay());
    EXPECT_EQ(plan->externalPath(), "../plans/plan.dwg");

    ObjectId equip;
    ObjectPtr<LayerTable>(db.layerTableId(), OpenMode::ForRead)->getAt("EQUIP", equip);
    // Asks for the chain of one application. The expected chain therefore starts with that
    // application's own 1001 group.
    ResBufPtr xdata(ObjectPtr<LayerTableRecord>(equip, OpenMode::ForRead)->xData("KQXTYPE"));
    ResBufPtr expected(buildRbChain({{1001, std::string("KQXTYPE")},
                                     {1000, std::string("100")},
                                     {1040, 2.5},
                                     {1070, short(7)},
                                     {1071, std::int32_t(70000)},
                                     {1010, std::array<double, 3>{1, 2, 3}}}));
    EXPECT_TRUE(rbChainsEqual(xdata.get(), expected.get()));

    ObjectId socket;
    ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("SOCKET", socket);
    ObjectPtr<BlockTableRecord> block(socket, OpenMode::ForRead);
    EXPECT_EQ(block->origin(), (geom::Point3d{1, 2, 0}));
    EXPECT_EQ(block->previewIcon(), (std::vector<std::uint8_t>{1, 2, 3, 250}));
    ObjectPtr<Dictionary> extension(block->extensionDictionary(), OpenMode::ForRead);
    // The ObjectPtr tests false when nothing could be opened. The assert stops before it is
    // dereferenced.
    ASSERT_TRUE(extension);
    ObjectId recordId;
    ASSERT_EQ(extension->getAt("app_kqdata", recordId), Status::Ok);
    ResBufPtr data(ObjectPtr<Xrecord>(recordId, OpenMode::ForRead)->rbChain());
    ResBufPtr expectedData(buildRbChain({{1, std::string("点位")}, {40, 12.5}, {70, short(3)}}));
    EXPECT_TRUE(rbChainsEqual(data.get(), expectedData.get()));

    ObjectId strings;
    EXPECT_EQ(ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForRead)
                  ->getAt("JTLRYZWJVWSK", strings),
              Status::Ok);
}

// Saves here and reads in a separate process, so the check sees only what the file holds and
// nothing left in this process's memory. runInFreshProcess returns true when the named test passed
// there.
TEST(DatabaseFile, TablesDictionariesAndDataComeBackInANewProcess) {
    const testsupport::TempFolder folder;
    const std::string path = folder / "drawing.dwg";
    Database db;
    buildDrawing(db);
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    EXPECT_TRUE(testsupport::runInFreshProcess("DatabaseFile.DISABLED_ReadBack", kPathVariable, path));
}

// Disabled, so a normal run skips it. It runs only when started by runInFreshProcess with
// kPathVariable set.
TEST(DatabaseFile, DISABLED_ReadBack) {
    const char* path = std::getenv(kPathVariable);
    ASSERT_NE(path, nullptr);
    Database db(false);
    ASSERT_EQ(db.readDwgFile(path), Status::Ok);
    expectDrawing(db);
    // Saving what was read gives the same file again.
    std::string again = std::string(path) + ".again.dwg";
    ASSERT_EQ(db.saveAs(again), Status::Ok);
    // Saving what was read must reproduce the file byte for byte, so nothing may be lost or
    // reordered on the way through.
    EXPECT_TRUE(testsupport::readBytes(again) == testsupport::readBytes(path))
        << "the file written back differs";
    testsupport::confirmChecked(path);
}

TEST(DatabaseFile, ErasedObjectsAreNotWritten) {
    const testsupport::TempFolder folder;
    const std::string path = folder / "erased.dwg";
    Database db;
    ObjectId layerId = addLayer(db, "GONE", 2, false, false, false);
    // Erasing marks the record. The check below shows saveAs leaves it out of the file.
    ObjectPtr<LayerTableRecord>(layerId, OpenMode::ForWrite)->erase();
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    ObjectId id;
    // Even with the third argument true, the lookup must report KeyNotFound.
    EXPECT_EQ(ObjectPtr<LayerTable>(read.layerTableId(), OpenMode::ForRead)->getAt("GONE", id, true),
              Status::KeyNotFound);
}

// The line refers to a layer that is then erased. After the read, its layer reference must be null
// rather than pointing to a missing object.
TEST(DatabaseFile, AReferenceToAnErasedObjectIsReadBackAsNull) {
    const testsupport::TempFolder folder;
    const std::string path = folder / "erased.dwg";
    Database db;
    ObjectId layerId = addLayer(db, "GONE", 2, false, false, false);
    ObjectId lineId;
    {
        ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForWrite);
        auto* line = new Line({0, 0, 0}, {1, 0, 0});
        ASSERT_EQ(line->setLayer(layerId), Status::Ok);
        ASSERT_EQ(space->appendEntity(line, lineId), Status::Ok);
        line->close();
    }
    ObjectPtr<LayerTableRecord>(layerId, OpenMode::ForWrite)->erase();
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    // lineId belongs to db. Its handle is what carries over to the second database, and handleToId
    // maps it to that database's line.
    ObjectPtr<Line> line(read.handleToId(lineId.handle()), OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->layerId().isNull());
}

TEST(DatabaseFile, DamagedFilesAreRefusedAndLeaveTheDatabaseEmpty) {
    const testsupport::TempFolder folder;
    Database db;
    buildDrawing(db);
    ASSERT_EQ(db.saveAs(folder / "whole.dwg"), Status::Ok);
    std::string whole = testsupport::readBytes(folder / "whole.dwg");

    // The file cut at every record boundary, a byte past each, after each length and in the
    // middle of each record, and one record length made huge.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(whole.data());
    std::vector<std::string> damaged;
    // The walk assumes a 12-byte head, then records each preceded by a varint length, ending with
    // a zero-length record. For example, a two-byte length of 300 at pos 12 gives start 14 and
    // cuts at 12, 13, 14 and 164, and the next record starts at 314.
    for (std::size_t pos = 12;;) {
        const std::uint8_t* body = bytes + pos;
        std::uint64_t length = 0;
        // take advances body past the encoded length; start is measured from where it stops.
        ASSERT_TRUE(varint::take(body, bytes + whole.size(), length));
        const auto start = static_cast<std::size_t>(body - bytes);
        for (std::size_t cut : {pos, pos + 1, start, start + length / 2})
            damaged.push_back(whole.substr(0, cut));
        // The zero-length record's cuts are pushed before the break, so the end marker is cut as
        // well; for it, start + length / 2 is just start.
        if (length == 0)
            break;
        pos = start + length;
    }
    damaged.push_back(whole.substr(0, whole.size() - 1));
    std::string badLength = whole;
    // Sets every bit of the first byte of the first record's length.
    badLength[12] = '\xFF';
    damaged.push_back(badLength);

    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::string path = folder / "damaged.dwg";
        // Every copy overwrites the same path. The temporary stream is flushed and closed at the
        // end of the statement, before the read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged[i];
        Database read(false);
        Status status = read.readDwgFile(path);
        ASSERT_NE(status, Status::Ok) << "damaged copy " << i;
        // A refused file must leave no objects at all, not a partly filled drawing.
        EXPECT_TRUE(read.objectIds().empty());
    }
    Database missing(false);
    EXPECT_EQ(missing.readDwgFile(folder / "none.dwg"), Status::FileNotFound);
}

using testsupport::FileSizeLimit;

TEST(DatabaseFile, ASaveThatFailsPartWayLeavesTheOldFileAndSaysSo) {
    const testsupport::TempFolder temp;
    const std::string& folder = temp.path();
    const std::string path = temp / "drawing.dwg";
    Database db;
    // This first save of the still-empty database produces old, the file that every failed save
    // below must leave untouched. buildDrawing then makes db differ from it.
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    const std::string old = testsupport::readBytes(path);
    buildDrawing(db);

    // The write fails before its first byte, after its first, at the old file's size and just
    // before its last byte.
    std::string written;
    {
        // A second database built the same way gives the bytes db's eventual successful save must
        // produce. Its file is removed so the folder listing later holds only drawing.dwg.
        Database whole;
        buildDrawing(whole);
        ASSERT_EQ(whole.saveAs(temp / "whole.dwg"), Status::Ok);
        written = testsupport::readBytes(temp / "whole.dwg");
        ASSERT_TRUE(os::removeEntry(temp / "whole.dwg"));
    }
    // Limit 0 fails before the first byte, 1 after it, old.size() at the old file's size, and
    // written.size() - 1 before the last byte. The limit object lives only inside the braces, so
    // the reads after it are not limited.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(old.size()), rlim_t(written.size() - 1)}) {
        SCOPED_TRACE(limit);
        Status status = Status::Ok;
        {
            FileSizeLimit full(limit);
            status = db.saveAs(path);
        }
        EXPECT_EQ(status, Status::FileAccessError);
        // The old drawing stays byte-equal, so a failed save must never have written into path
        // itself.
        EXPECT_TRUE(testsupport::readBytes(path) == old) << "the old drawing was changed";
        const std::vector<os::FolderEntry> left = os::listFolder(folder);
        // Whatever the save wrote before failing must have been removed.
        ASSERT_EQ(left.size(), 1u) << "a temporary file was left behind";
        EXPECT_EQ(left.front().name, "drawing.dwg");
    }
    // With room on the disk the same save goes through.
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    // Matching written shows that the failed attempts left db's contents unchanged.
    EXPECT_TRUE(testsupport::readBytes(path) == written);
}

TEST(DatabaseFile, PathsAreResolvedAndAFolderIsNoDrawing) {
    const testsupport::TempFolder temp;
    const std::string& folder = temp.path();
    ASSERT_TRUE(os::createFolder(folder + "/Sub"));
    ASSERT_TRUE(os::createFolder(folder + "/Sub/plan.dwg"));
    Database db;
    // Backslashes act as separators: the file is found under forward slashes.
    ASSERT_EQ(db.saveAs(folder + "\\Sub\\Drawing.dwg"), Status::Ok);
    EXPECT_TRUE(os::pathExists(folder + "/Sub/Drawing.dwg"));

    // When reading, letter case of folder and file names is ignored and repeated separators
    // collapse. A folder, even one named like a drawing, gives FileAccessError, and missing names
    // and the empty path give FileNotFound.
    const struct {
        std::string path;
        Status status;
    } cases[] = {
        {folder + "\\sub\\DRAWING.DWG", Status::Ok},
        {folder + "//Sub///drawing.dwg", Status::Ok},
        {folder + "/Sub/plan.dwg", Status::FileAccessError},
        {folder, Status::FileAccessError},
        {".", Status::FileAccessError},
        {folder + "/Sub/none.dwg", Status::FileNotFound},
        {"", Status::FileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Database read(false);
        EXPECT_EQ(read.readDwgFile(c.path), c.status);
        // Objects may be present only after a successful read.
        EXPECT_EQ(read.objectIds().empty(), c.status != Status::Ok);
    }
    // A folder cannot be saved over either.
    EXPECT_EQ(db.saveAs(folder + "/Sub/plan.dwg"), Status::FileAccessError);
    // The refused save left the folder in place.
    EXPECT_TRUE(os::isFolder(folder + "/Sub/plan.dwg"));
}

// A save stopped half way (its process killed) leaves its scratch file beside the drawing: opening
// or saving the drawing removes those of writers no longer running, never a running one's.
TEST(DrawingScratchFiles, ThoseOfStoppedWritersGoWhenTheDrawingIsOpenedOrSaved) {
    testsupport::TempFolder folder;
    Database db;
    const std::string path = folder / "plan.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    // A scratch name is the drawing's name, ".~", a process id and a suffix. The first id is taken
    // as a writer that is not running; the second is this process's own id.
    const std::string stopped = "plan.dwg.~999999999-Ab12Cd";
    const std::string running = "plan.dwg.~" + std::to_string(::getpid()) + "-Ab12Cd";
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "opened" : "saved");
        // Both files are rewritten each round because the first round removes the stopped one.
        folder.write(stopped, "a stopped save");
        folder.write(running, "a running save");
        Database read(false);
        // In the saving round, read stays unused and db saves over path.
        ASSERT_EQ(opening ? read.readDwgFile(path) : db.saveAs(path), Status::Ok);
        EXPECT_FALSE(os::pathExists(folder / stopped));
        EXPECT_TRUE(os::pathExists(folder / running));
    }
}

// A new anonymous block takes the smallest number no live "*U<n>" block takes, in any letter case;
// an erased block's number is free again, and only names of that exact form take one.
TEST(AnonymousBlockNames, ANewOneTakesTheSmallestFreeNumber) {
    Database db;
    // Live numbers after erasing "*U2" are 1, 3 and 5. "*U05" takes none, since only the exact
    // form counts, and "*UX" takes none. So the new blocks get 2, 4 and then 5.
    for (const char* name : {"*U1", "*u3", "*U05", "*U2", "*UX"})
        testsupport::addBlock(db, name, {});
    ObjectId second;
    ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("*U2", second);
    ASSERT_EQ(ObjectPtr<BlockTableRecord>(second, OpenMode::ForWrite)->erase(), Status::Ok);
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) {
        ObjectId id = testsupport::addBlock(db, "*U", {});
        made.push_back(ObjectPtr<BlockTableRecord>(id, OpenMode::ForRead)->getName());
    }
    EXPECT_EQ(made, (std::vector<std::string>{"*U2", "*U4", "*U5"}));
}

} // namespace
