/*
 * Sets up the numbering test drawing and gives the tests their helpers. SetUp loads the module,
 * starts a drawing with three block definitions and fills the configuration store's block and
 * counting tables for two of them. It then binds the numbering workers into m_workers, which run
 * searches by command name. TearDown empties those two tables before the host tears down, so no
 * test sees another test's records. The read helpers open entities only for reading.
 */
#include "NumberingFixture.h"

#include "app/numbering/NumberingWorkers.h"

#include "entities/lines/numbers/FLabelLineData.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Text.h"
#include "hostapp/session/ModuleLoader.h"

namespace {

std::vector<cad::Entity*> outline(const std::vector<geom::Point3d>& corners) {
    std::vector<cad::Entity*> lines;
    for (std::size_t i = 0; i < corners.size(); ++i)
        lines.push_back(new cad::Line(corners[i], corners[(i + 1) % corners.size()]));
    return lines;
}

// A block-table record with only the name and BSYJC set; every other field keeps its default.
EntDB configured(const std::string& name) {
    EntDB block;
    block.BSYJC = "PDS";
    block.BBNAME = name;
    return block;
}

// A counting record that pairs the block name with its counting name in BLNAME.
EntCount counted(const std::string& name, const std::string& countingName) {
    EntCount block;
    block.BBNAME = name;
    block.BLNAME = countingName;
    return block;
}

} // namespace

void NumberingTest::SetUp() {
    VossikHost::SetUp();
    // ASSERT_EQ returns from SetUp on a failed load, so no drawing, blocks or records are made.
    ASSERT_EQ(cad::ModuleLoader::instance().load("Pardel.arx"), cad::Status::Ok);
    newDrawingWith({});
    testsupport::addBlock(db(), "SK-1", outline({{0, 0, 0}, {100, 0, 0}, {50, 86.6, 0}}));
    testsupport::addBlock(db(), "CAM#2", outline({{0, 0, 0}, {150, 0, 0}, {150, 50, 0}, {0, 50, 0}}));
    // LOOSE gets a definition but no store records.
    testsupport::addBlock(db(), "LOOSE", outline({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}}));
    DbBase& store = *DbBase::instance();
    // Assigning replaces whatever records the tables held before.
    store.blocks.records = {configured("SK-1"), configured("CAM#2")};
    store.countBlocks.records = {counted("SK-1", "插座"), counted("CAM#2", "摄像机")};
    bindNumberingWorkers(m_workers);
}

void NumberingTest::TearDown() {
    DbBase& store = *DbBase::instance();
    store.blocks.records.clear();
    store.countBlocks.records.clear();
    VossikHost::TearDown();
}

cad::Database& NumberingTest::db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

cad::ObjectId NumberingTest::reference(const std::string& block, const geom::Point3d& at) {
    cad::ObjectId record;
    // EXPECT_TRUE lets the test go on when the block has no record, and the failure message names
    // the block.
    EXPECT_TRUE(CKQBlk::GetRecid(block, record)) << block;
    return testsupport::addEntity(db(), new cad::BlockReference(at, record));
}

cad::ObjectId NumberingTest::roomText(const std::string& text, const geom::Point3d& at) {
    return testsupport::addEntity(db(), new cad::Text(at, text, 100));
}

void NumberingTest::run(const std::string& command, const std::string& script) {
    // The script is fed before the worker starts, so its prompts take their answers from it.
    testsupport::feed(script);
    const CommandWorker worker = m_workers.find(command);
    ASSERT_NE(worker, nullptr) << command;
    worker();
    // Checked after every command, so a worker that leaves resources unbalanced fails the test
    // that ran it.
    testsupport::expectResourcesBalanced();
}

std::vector<cad::ObjectId> NumberingTest::numberLines() {
    std::vector<cad::ObjectId> lines;
    // Keeps only the ids that open as FNUMLine; the pointer tests false for any other entity.
    for (cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (cad::ObjectPtr<FNUMLine>(id, cad::OpenMode::ForRead))
            lines.push_back(id);
    return lines;
}

std::vector<geom::Point3d> NumberingTest::vertices(cad::ObjectId line) {
    std::vector<geom::Point3d> points;
    cad::ObjectPtr<FNUMLine> opened(line, cad::OpenMode::ForRead);
    // The loop condition tests the pointer first, so an id that does not open as FNUMLine gives no
    // points.
    for (unsigned i = 0; opened && i < opened->numVerts(); ++i) {
        geom::Point3d p;
        opened->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

std::vector<FNUMdata> NumberingTest::records(cad::ObjectId line) {
    std::vector<FNUMdata> found;
    FNUMLineData().Getdata(line, found);
    return found;
}

std::string NumberingTest::pick(cad::ObjectId id) {
    // For example, a handle whose text is "2A" gives "#2A".
    return "#" + id.handle().text();
}
