/*
 * A test fixture for sheet commands: SetUp writes a frame-template drawing into the installation
 * folder, opens an empty drawing, empties the shared frame-attribute defaults and binds the
 * command workers. run feeds a scripted answer stream and calls a worker by command name.
 * placeFrame imports a block from that template, inserts it and writes its frame data and
 * attribute texts. The remaining helpers read back frames, attributes, extended data and the
 * tagged border geometry of block definitions. The template must exist before any import, so
 * writeTemplate runs first in SetUp.
 */
#include "SheetsFixture.h"

#include "app/sheets/SheetsWorkers.h"
#include "app/sheets/TKFrameData.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CXData.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "hostapp/session/DocumentManager.h"

namespace {

// Builds an open polyline from the points in the given order; each point's z is dropped.
cad::Polyline* polyline(const std::vector<geom::Point3d>& points) {
    auto* drawn = new cad::Polyline;
    for (const geom::Point3d& p : points)
        drawn->addVertexAt(drawn->numVerts(), {p.x, p.y});
    return drawn;
}

cad::AttributeDefinition* attribute(const std::string& tag, const std::string& prompt,
                                    const geom::Point3d& at) {
    // Builds an attribute definition with an empty default value and a text height of 3.
    return new cad::AttributeDefinition(at, "", tag, prompt, 3);
}

} // namespace

void SheetsTest::SetUp() {
    VossikHost::SetUp();
    writeTemplate();
    newDrawingWith({});
    // These defaults live in a shared singleton, so they are cleared so that no earlier test's
    // records affect this one.
    KQtkattarr& defaults = DbBase::instance()->frameAttributes;
    defaults.records.clear();
    defaults.frameText.clear();
    defaults.scaleText.clear();
    // Fills m_workers, the table that run looks commands up in.
    bindSheetsWorkers(m_workers);
}

void SheetsTest::TearDown() {
    // The singleton outlives the test, so its records are cleared again here.
    DbBase::instance()->frameAttributes.records.clear();
    VossikHost::TearDown();
}

cad::Database& SheetsTest::db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

void SheetsTest::writeTemplate(const std::vector<geom::Point3d>& outer, const std::string& outerCode) {
    cad::Database library;
    const cad::ObjectId nested =
        testsupport::addBlock(library, "TUZUP", {new cad::Line({0, 0, 0}, {0, -10, 0})});
    auto* constant = attribute("LOGO", "标志", {400, 10, 0});
    constant->setConstant(true);
    const cad::ObjectId frame = testsupport::addBlock(
        library, "KQTK-A3",
        {polyline(outer), polyline({{25, 5, 0}, {25, 292, 0}, {415, 292, 0}, {415, 5, 0}}),
         new cad::Line({0, 100, 0}, {10, 100, 0}), new cad::Line({200, 292, 0}, {200, 282, 0}),
         new cad::BlockReference({25, 292, 0}, nested), attribute("TH", "图号", {380, 10, 0}),
         attribute("TM", "图名", {380, 20, 0}), attribute("BL", "比例", {380, 30, 0}),
         attribute("TZINFO", "图纸信息", {380, 40, 0}), constant});
    // Codes are given by index, so they land on the outer border, the inner border and the two
    // lines only if the block's entities come back in the order they were added.
    const cad::ObjectIdArray parts = CKQBlk::GetAllEnt(frame);
    const char* const codes[] = {outerCode.c_str(), "N", "W0", "N2"};
    for (std::size_t k = 0; k < std::size(codes); ++k)
        CXData::SetXData(parts[k], kBorderLineTag, std::string(codes[k]));
    // A second, unrelated block, so the library holds more than the frame.
    testsupport::addBlock(library, "OTHER", {new cad::Line({0, 0, 0}, {1, 1, 0})});
    ASSERT_EQ(library.saveAs(testsupport::installation().root.file(kFrameTemplateFile)), cad::Status::Ok);
}

void SheetsTest::run(const std::string& command, const std::string& script) {
    testsupport::feed(script);
    // An unknown command fails the assertion and returns before anything runs.
    const CommandWorker worker = m_workers.find(command);
    ASSERT_NE(worker, nullptr) << command;
    worker();
    testsupport::expectResourcesBalanced();
}

std::string SheetsTest::frameScript(const std::string& more, const std::string& at) {
    // The extra answers come first, then OK closes the dialog, then the insertion point follows on
    // its own line.
    return more + "@dlg ok click\n" + at + "\n";
}

std::vector<cad::ObjectId> SheetsTest::frames() {
    std::vector<cad::ObjectId> found;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (CXData::IsXData(id, kFrameFloorTag))
            found.push_back(id);
    return found;
}

std::map<std::string, std::string> SheetsTest::attributes(cad::ObjectId ref) {
    std::map<std::string, std::string> texts;
    CKQBlkAtt::GetAttText(ref, texts);
    return texts;
}

cad::StringArray SheetsTest::frameData(cad::ObjectId ref) {
    cad::StringArray items;
    CXData::GetXData(ref, kFrameDataTag, items);
    return items;
}

std::vector<geom::Point3d> SheetsTest::border(const std::string& block, const std::string& code) {
    cad::ObjectId record;
    EXPECT_TRUE(CKQBlk::GetRecid(block, record)) << block;
    std::vector<geom::Point3d> points;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(record)) {
        const cad::ObjectPtr<cad::Polyline> drawn(id, cad::OpenMode::ForRead);
        // Skips entities that are not polylines and polylines carrying another code. The points of
        // every matching polyline are appended one after another in entity order.
        if (!drawn || CXData::GetXData(id, kBorderLineTag) != code)
            continue;
        for (unsigned i = 0; i < drawn->numVerts(); ++i)
            drawn->getPointAt(i, points.emplace_back());
    }
    return points;
}

geom::Point3d SheetsTest::startOf(const std::string& block, const std::string& codeOrName) {
    cad::ObjectId record;
    EXPECT_TRUE(CKQBlk::GetRecid(block, record)) << block;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(record)) {
        // A nested reference is matched by its block name and yields its insertion point.
        // Otherwise a line tagged with the code yields its start, e.g. "N2" gives (200, 292).
        if (CKQBlk::GetBlkRefName(id) == codeOrName)
            return CKQBlk::GetBlockpt(id);
        const cad::ObjectPtr<cad::Line> line(id, cad::OpenMode::ForRead);
        if (line && CXData::GetXData(id, kBorderLineTag) == codeOrName)
            return line->startPoint();
    }
    // When nothing matches, the failure is recorded and the origin is returned.
    ADD_FAILURE() << codeOrName << " not in " << block;
    return {};
}

cad::ObjectId SheetsTest::placeFrame(const std::string& block, const geom::Point3d& at,
                                     const std::map<std::string, std::string>& texts) {
    cad::ObjectId record;
    TKFrameData data;
    data.frameType = "KQTK-A3";
    // The block is imported before the lookup, which is expected to find its record afterwards.
    data.ImportBlock(block);
    EXPECT_TRUE(CKQBlk::GetRecid(block, record)) << block;
    // The frame is inserted at unit scale with no rotation.
    const cad::ObjectId ref = CKQBlk::addBlockRefFromrec(record, at, 0, {1, 1, 1}, 0, 0, {});
    data.paper = "A3";
    data.landscape = true;
    data.scale = 100;
    // Every placed frame gets the same frame data: A3, landscape, scale 100, whatever block it
    // uses.
    data.WriteXData(ref);
    std::map<std::string, std::string> values = texts;
    CKQBlkAtt::SetAttText(ref, values);
    return ref;
}

std::string SheetsTest::pick(cad::ObjectId id) {
    // The script answer that picks this entity: "#" followed by its handle text.
    return "#" + id.handle().text();
}
