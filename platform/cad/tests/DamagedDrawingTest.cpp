// Damaged drawing files are refused whole, the database left empty and nothing built from them
// used: flipped bytes and cut files fail their checksum; files whose checksum holds but whose
// structure does not (a record of an unknown class, references to the wrong kind of object or to
// nothing, an array of more cells than one holds, a reference showing more entities than one may
// through the blocks nested in its block) fail the structure checks. Placeholders where any object may stand
// still load and save back unchanged.

#include "testing/Drawing.h"
#include "testing/ShownEntitiesCases.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/DrawingFile.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "os/Files.h"

#include <gtest/gtest.h>

#include <functional>

// A module's object and entity whose files come from a newer version of the module: their readers
// ask to be kept as placeholders.
void writeLaterFields(cad::DwgFiler& filer) {
    filer.writeInt16(2);
    filer.writeString("later");
}

cad::Status readLaterFields(cad::DwgFiler& filer) {
    std::int16_t format = 0;
    return cad::readFormatNumber(filer, 1, format);
}

class LaterNote : public cad::DbObject {
    CAD_RX_DECLARE(LaterNote)
public:
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        DbObject::dwgOutFields(filer);
        writeLaterFields(filer);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        DbObject::dwgInFields(filer);
        return readLaterFields(filer);
    }
};
CAD_RX_DEFINE(LaterNote, cad::DbObject, "KQLATERNOTE")

class LaterMark : public cad::Entity {
    CAD_RX_DECLARE(LaterMark)
public:
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        Entity::dwgOutFields(filer);
        writeLaterFields(filer);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        Entity::dwgInFields(filer);
        return readLaterFields(filer);
    }
};
CAD_RX_DEFINE(LaterMark, cad::Entity, "KQLATERMARK")

namespace {

using namespace cad;

std::string readAll(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(os::readFile(path, bytes)) << path;
    return bytes;
}

// The bytes the filer writes for a reference to the object of that handle.
std::string idBytes(std::uint64_t handle, IdKind kind) {
    struct FixedNumber : IdTranslator {
        std::uint64_t number;
        std::uint64_t idToNumber(ObjectId, IdKind) override { return number; }
        ObjectId numberToId(std::uint64_t) override { return {}; }
    } ids;
    ids.number = handle;
    MemoryFiler filer(FilerType::File, ids);
    filer.writeId(ObjectId(), kind);
    return {filer.bytes().begin(), filer.bytes().end()};
}

// Replaces the one occurrence of `from` in the file's bytes with as many bytes, so the records
// around it keep their lengths and only the reference changes.
void patch(std::string& bytes, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "the patched bytes are not unique";
    bytes.replace(at, from.size(), to);
}

// The bytes the filer writes for a 16-bit number.
std::string int16Bytes(std::int16_t value) {
    SlotIds ids;
    MemoryFiler filer(FilerType::File, ids);
    filer.writeInt16(value);
    return {filer.bytes().begin(), filer.bytes().end()};
}

void resealChecksum(std::string& bytes) {
    ASSERT_TRUE(DrawingFileWriter::reseal(bytes));
}

struct Fixture {
    testsupport::TempFolder folder;
    std::string path = folder / "drawing.dwg";
    Database db;
    ObjectId layer;

    Fixture() {
        LaterNote::rxInit();
        LaterMark::rxInit();
        ObjectPtr<LayerTable> layers(db.layerTableId(), OpenMode::ForWrite);
        auto* record = new LayerTableRecord;
        record->setName("EQUIP");
        layers->add(record, layer);
        record->close();
    }
    std::string saved() {
        EXPECT_EQ(db.saveAs(path), Status::Ok);
        return readAll(path);
    }
};

TEST(DamagedDrawing, EveryDamageIsRefusedWithTheDatabaseLeftEmpty) {
    Fixture f;
    // References shown in 8192 columns of 12 rows and in 9090 columns of 11, within the most cells
    // an array holds, and one in a block in 11 columns of 9090 rows; one of 7 by 7 cells of a
    // block holding 100 by 100 of a block of 9 lines, showing 4,900,049 entities, within the most
    // one may show.
    const ObjectId cell = testsupport::addBlock(f.db, "CELL", {new Line({0, 0, 0}, {1, 0, 0})});
    const auto arrayOf = [](ObjectId block, const ReferenceArray& array) {
        auto* reference = new BlockReference({0, 0, 0}, block);
        EXPECT_EQ(reference->setArray(array), Status::Ok);
        return reference;
    };
    testsupport::addEntity(f.db, arrayOf(cell, {8192, 12, 2, 2}));
    testsupport::addEntity(f.db, arrayOf(cell, {9090, 11, 2, 2}));
    testsupport::addEntity(
        f.db, arrayOf(testsupport::addBlock(f.db, "TALL", {arrayOf(cell, {11, 9090, 2, 2})}), {1, 1, 0, 0}));
    const ObjectId lines = testsupport::addBlockOf(f.db, "LINES", 9);
    testsupport::addEntity(
        f.db,
        arrayOf(testsupport::addBlock(f.db, "GRID", {arrayOf(lines, {100, 100, 2, 2})}), {7, 7, 200, 200}));
    const std::string whole = f.saved();
    const std::uint64_t paperSpace = f.db.paperSpaceId().handle().value();
    const std::uint64_t namedObjects = f.db.namedObjectsDictionaryId().handle().value();

    struct Damage {
        std::string name;
        std::function<void(std::string&)> apply;
    };
    std::vector<Damage> damages;
    for (std::size_t at :
         {std::size_t(0), std::size_t(9), std::size_t(13), whole.size() / 5, whole.size() / 3,
          whole.size() / 2, whole.size() * 3 / 4, whole.size() - 14, whole.size() - 1})
        damages.push_back(
            {"byte " + std::to_string(at) + " flipped", [at](std::string& bytes) { bytes[at] ^= 0x24; }});
    for (std::size_t length : {std::size_t(0), std::size_t(8), std::size_t(20), whole.size() / 2,
                               whole.size() - 12, whole.size() - 1})
        damages.push_back(
            {"cut at " + std::to_string(length), [length](std::string& bytes) { bytes.resize(length); }});
    damages.push_back({"a layer record's class name unknown", [](std::string& bytes) {
                           const std::size_t at = bytes.find("LayerTableRecord");
                           ASSERT_NE(at, std::string::npos);
                           bytes[at + 5] = 'X';
                           resealChecksum(bytes);
                       }});
    damages.push_back({"a block table entry naming a dictionary", [&](std::string& bytes) {
                           patch(bytes, idBytes(paperSpace, IdKind::HardOwnership),
                                 idBytes(namedObjects, IdKind::HardOwnership));
                           resealChecksum(bytes);
                       }});
    const std::uint64_t layerZero = f.db.clayer().handle().value();
    const std::uint64_t equip = f.layer.handle().value();
    damages.push_back(
        {"a layer table listing one record twice", [&](std::string& bytes) {
             patch(bytes, idBytes(layerZero, IdKind::HardOwnership) + idBytes(equip, IdKind::HardOwnership),
                   idBytes(layerZero, IdKind::HardOwnership) + idBytes(layerZero, IdKind::HardOwnership));
             resealChecksum(bytes);
         }});
    damages.push_back({"a reference's array of more cells than one holds", [](std::string& bytes) {
                           // 32767 columns, filed in as many bytes as 8192.
                           patch(bytes, int16Bytes(8192) + int16Bytes(12),
                                 int16Bytes(32767) + int16Bytes(12));
                           resealChecksum(bytes);
                       }});
    damages.push_back({"a reference's array of one cell more than one holds", [](std::string& bytes) {
                           patch(bytes, int16Bytes(9090) + int16Bytes(11), int16Bytes(9091) + int16Bytes(11));
                           resealChecksum(bytes);
                       }});
    damages.push_back({"an array in a block of one cell more than one holds", [](std::string& bytes) {
                           patch(bytes, int16Bytes(11) + int16Bytes(9090), int16Bytes(11) + int16Bytes(9091));
                           resealChecksum(bytes);
                       }});
    damages.push_back({"an array of arrays showing more entities than one may", [](std::string& bytes) {
                           // Eight rows of 7 columns of 100 by 100 of 9 lines: 5,600,056.
                           patch(bytes, int16Bytes(7) + int16Bytes(7), int16Bytes(7) + int16Bytes(8));
                           resealChecksum(bytes);
                       }});
    damages.push_back({"a block table entry naming nothing", [&](std::string& bytes) {
                           // A handle no object has, filed in as many bytes as the one it replaces.
                           patch(bytes, idBytes(paperSpace, IdKind::HardOwnership),
                                 idBytes(0x7E, IdKind::HardOwnership));
                           resealChecksum(bytes);
                       }});

    // Undamaged, it is read.
    testsupport::writeBytes(f.path, whole);
    ASSERT_EQ(Database(false).readDwgFile(f.path), Status::Ok);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::string bytes = whole;
        damage.apply(bytes);
        testsupport::writeBytes(f.path, bytes);
        Database read(false);
        EXPECT_EQ(read.readDwgFile(f.path), Status::DwgNotRecoverable);
        EXPECT_TRUE(read.objectIds().empty());
        EXPECT_TRUE(read.blockTableId().isNull());
    }
}

class ShownEntitiesFile : public ::testing::TestWithParam<testsupport::ShownBoundCase> {};

// A file whose reference shows more entities than one may is refused as damaged; one showing as
// many is read (without the host's index measuring all it shows as it loads).
TEST_P(ShownEntitiesFile, AReferenceShowingMoreThanTheMostIsRefused) {
    Fixture f;
    GetParam().add(f.db);
    testsupport::writeBytes(f.path, f.saved());
    const Database::ReadHook hook = Database::setReadHook(nullptr);
    Database read(false);
    EXPECT_EQ(read.readDwgFile(f.path), GetParam().refused ? Status::DwgNotRecoverable : Status::Ok);
    EXPECT_EQ(read.objectIds().empty(), GetParam().refused);
    Database::setReadHook(hook);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownEntitiesFile, ::testing::ValuesIn(testsupport::shownBoundCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedDrawing, OtherFormatVersionsAreRefused) {
    Fixture f;
    std::string bytes = f.saved();
    // The versions before the oldest read (whose records are laid out differently) and the next one.
    for (char version : {'\x01', '\x02', '\x03', static_cast<char>(kDrawingFormatVersion + 1)}) {
        bytes[8] = version;
        resealChecksum(bytes);
        testsupport::writeBytes(f.path, bytes);
        Database read(false);
        EXPECT_EQ(read.readDwgFile(f.path), Status::DwgNotRecoverable);
        EXPECT_TRUE(read.objectIds().empty());
    }
}

TEST(DamagedDrawing, PlaceholdersWhereAnyObjectMayStandLoadAndSaveBackUnchanged) {
    Fixture f;
    {
        ObjectPtr<Dictionary> named(f.db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        auto* note = new LaterNote;
        ObjectId noteId;
        ASSERT_EQ(named->setAt("KQ_NOTE", note, noteId), Status::Ok);
        note->close();
        ObjectPtr<BlockTableRecord> space(f.db.modelSpaceId(), OpenMode::ForWrite);
        auto* mark = new LaterMark;
        ASSERT_EQ(space->appendEntity(mark), Status::Ok);
        mark->close();
        // An extension dictionary on the layer holding a module object as well.
        ObjectPtr<LayerTableRecord> layer(f.layer, OpenMode::ForWrite);
        ASSERT_EQ(layer->createExtensionDictionary(), Status::Ok);
        ObjectPtr<Dictionary> extension(layer->extensionDictionary(), OpenMode::ForWrite);
        auto* second = new LaterNote;
        ASSERT_EQ(extension->setAt("KQ_MORE", second, noteId), Status::Ok);
        second->close();
    }
    const std::string whole = f.saved();

    Database read(false);
    ASSERT_EQ(read.readDwgFile(f.path), Status::Ok);
    ObjectId noteId;
    ASSERT_EQ(
        ObjectPtr<Dictionary>(read.namedObjectsDictionaryId(), OpenMode::ForRead)->getAt("KQ_NOTE", noteId),
        Status::Ok);
    ObjectPtr<PlaceholderObject> note(noteId, OpenMode::ForRead);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->className(), "LaterNote");
    const std::vector<ObjectId> entities =
        ObjectPtr<BlockTableRecord>(read.modelSpaceId(), OpenMode::ForRead)->entityIds();
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_TRUE(ObjectPtr<PlaceholderEntity>(entities.front(), OpenMode::ForRead));
    note.close();

    ASSERT_EQ(read.saveAs(f.folder / "again.dwg"), Status::Ok);
    EXPECT_TRUE(readAll(f.folder / "again.dwg") == whole) << "the file written back differs";
}

} // namespace
