// A drawing saved and opened again, round after round, as a designer keeps one: each save swaps the
// custom entities for references and each open builds them again under new handles, and what the
// entities they replaced owned (their extension dictionaries and configuration records) leaves the
// file with them. The file keeps its size and its objects, and holds no object that nothing owns.

#include "entities/lines/swap/CCmdReactor.h"
#include "entities/lines/swap/DocReactor.h"

#include "ScratchInstallation.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/DrawingFile.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/SymbolTable.h"
#include "cad/Xrecord.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"
#include "toolkit/KQT.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace pardel;

struct RoundCase {
    const char* name;
    // Puts the entity in the drawing's model space.
    std::function<void(cad::Database&)> add;
};

void addEquipment(cad::Database& db) {
    const cad::ObjectId block = testsupport::addBlock(db, "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})});
    const cad::ObjectId id =
        testsupport::addEntity(db, FCRefInfo::newEquipmentReference(block, {10, 20, 0}, 0, {}));
    cad::ResBufPtr record(cad::buildRbChain({{1000, std::string("BSYJC;BBNAME;")}}));
    ASSERT_TRUE(KQT::WriteXRecord(record.get(), id, "APP_KQDATA"));
}

void addTray(cad::Database& db) {
    testsupport::addEntity(db, new FCQJLine(cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}}));
}

// What a drawing file holds: its objects' DXF names, and those of the objects no owner holds (every
// object but the symbol tables and the named-object dictionary has one).
struct FileContents {
    std::size_t objects = 0;
    std::vector<std::string> unowned;
};

FileContents contentsOf(const std::string& path) {
    cad::Database db(false);
    EXPECT_EQ(cad::DrawingFileReader::read(db, path), cad::Status::Ok);
    FileContents contents;
    for (cad::ObjectId id : db.objectIds()) {
        ++contents.objects;
        const cad::DbObject* object = cad::objectIn(id);
        if (object->ownerId().isNull() && !rxCast<cad::SymbolTable>(object) &&
            id != db.namedObjectsDictionaryId())
            contents.unowned.push_back(object->dxfName());
    }
    return contents;
}

class SaveReopenTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FNCRef::rxInit();
        FCQJLine::rxInit();
        attachCommandReactor();
        attachDocReactor();
    }
    void TearDown() override {
        detachDocReactor();
        detachCommandReactor();
        HostTest::TearDown();
    }
    // A save as the save command runs it.
    static cad::Status save(cad::Document* document, const std::string& path) {
        CCmdReactor& reactor = *commandReactor();
        reactor.commandWillStart("QSAVE");
        const cad::Status status = cad::DocumentManager::instance().saveDocument(document, path);
        reactor.commandEnded("QSAVE");
        return status;
    }

    testsupport::TempFolder folder;
};

class SaveReopenRounds : public SaveReopenTest, public ::testing::WithParamInterface<RoundCase> {};

// A floor's walls: the drawing's handles are past those filed in one byte, as in any real drawing.
void addWalls(cad::Database& db) {
    for (int i = 0; i < 150; ++i)
        testsupport::addEntity(db, new cad::Line({0, 100.0 * i, 0}, {5000, 100.0 * i, 0}));
}

// Every round the entity comes back under new handles, and the file files each record's handle as
// its step from the one before in as few bytes as the step needs: in a hundred rounds the step to
// the first new record once passes what one byte holds. A dead object left in the file would add a
// whole record (a dictionary's, an xrecord's, an entity's: tens of bytes) every round.
constexpr std::uintmax_t kHandleStepByte = 1;

TEST_P(SaveReopenRounds, TheFileKeepsItsSizeAndEveryObjectHasAnOwner) {
    constexpr int kRounds = 100;
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.newDocument();
    addWalls(*document->database());
    GetParam().add(*document->database());
    const std::string path = folder.path() + "/kept.dwg";
    std::uintmax_t firstSize = 0;
    std::size_t firstObjects = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(save(document, path), cad::Status::Ok);
        const std::uintmax_t size = std::filesystem::file_size(path);
        const FileContents contents = contentsOf(path);
        EXPECT_EQ(contents.unowned, std::vector<std::string>{});
        if (round == 0) {
            firstSize = size;
            firstObjects = contents.objects;
        }
        EXPECT_LE(size, firstSize + kHandleStepByte);
        EXPECT_EQ(contents.objects, firstObjects);
        ASSERT_EQ(documents.closeDocument(document), cad::Status::Ok);
        ASSERT_EQ(documents.openDocument(path, &document), cad::Status::Ok);
    }
}

INSTANTIATE_TEST_SUITE_P(Pardel, SaveReopenRounds,
                         ::testing::Values(RoundCase{"OneEquipmentReference", addEquipment},
                                           RoundCase{"OneTray", addTray}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dictionary that no object owns, holding one record of that name.
void addUnownedDictionary(cad::Database& db, const std::string& entry) {
    auto* dictionary = new cad::Dictionary;
    cad::ObjectId id;
    ASSERT_EQ(db.addObject(dictionary, id), cad::Status::Ok);
    cad::ObjectId record;
    ASSERT_EQ(dictionary->setAt(entry, new cad::Xrecord, record), cad::Status::Ok);
    cad::ObjectPtr<cad::Xrecord>(record, cad::OpenMode::ForWrite).close();
    dictionary->close();
}

// A drawing that earlier saves left configuration records in without an owner loses them as it opens;
// what else nothing owns is not the module's to judge, and stays.
TEST_F(SaveReopenTest, OrphanedConfigurationRecordsOfEarlierSavesGoAsTheDrawingOpens) {
    const std::string path = folder.path() + "/polluted.dwg";
    {
        cad::Database db;
        addEquipment(db);
        for (int i = 0; i < 3; ++i)
            addUnownedDictionary(db, "APP_KQDATA");
        addUnownedDictionary(db, "OTHER");
        ASSERT_EQ(cad::DrawingFileWriter::write(db, path), cad::Status::Ok);
    }
    ASSERT_EQ(contentsOf(path).unowned, (std::vector<std::string>(4, "DICTIONARY")));
    cad::Document* document = nullptr;
    ASSERT_EQ(cad::DocumentManager::instance().openDocument(path, &document), cad::Status::Ok);
    ASSERT_EQ(save(document, path), cad::Status::Ok);
    EXPECT_EQ(contentsOf(path).unowned, std::vector<std::string>{"DICTIONARY"});
}

} // namespace
