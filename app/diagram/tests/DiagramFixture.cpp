/*
 * Sets up the diagram tests and reads their results back. SetUp saves the frame template drawing
 * into the installation root, opens an empty drawing and binds the command workers. run later
 * looks those workers up by name after feeding the script. writeFrames builds the two-sheet
 * fixture workbook through writeWorkbook, prefixing each frame's values with IFGET 1. The
 * read-back helpers scan the model space of the working database in drawing order, telling frames
 * from other references by the IDF tag.
 */
#include "DiagramFixture.h"

#include "app/diagram/DiagramWorkers.h"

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
#include "office/Workbook.h"

namespace {

// A frame template: a diagonal spanning its 100 x 60, then the grouped parts, then the attributes. The
// mirrored one has its line group on the left.
void addFrameTemplate(cad::Database& library, const std::string& name, bool mirrored) {
    // The line group spans x 0 to 5 in the mirrored template and 95 to 100 otherwise, at y 50 to
    // 55, so its centre is at y 52.5 either way.
    const double lineX = mirrored ? 0 : 95;
    const std::vector<std::pair<cad::Entity*, const char*>> grouped = {
        {new cad::Line({50, 0, 0}, {50, 40, 0}), "QJ"},
        {new cad::Line({20, 4, 0}, {40, 6, 0}), "PDSINF0"},
        {new cad::Line({20, 4, 0}, {40, 6, 0}), "PDSINF1"},
        {new cad::Line({20, 4, 0}, {40, 6, 0}), "PDSINF2"},
        {new cad::Line({60, 45, 0}, {70, 45, 0}), "HUB"},
        {new cad::Line({lineX, 50, 0}, {lineX + 5, 55, 0}), "PDSIN1"},
    };
    // The diagonal comes first, so grouped part k ends up at ids[k + 1] below; the attribute
    // definitions follow it and get no group tag.
    std::vector<cad::Entity*> parts = {new cad::Line({0, 0, 0}, {100, 60, 0})};
    for (const auto& [part, group] : grouped)
        parts.push_back(part);
    for (int k = 0; k < 4; ++k)
        parts.push_back(new cad::AttributeDefinition({60, 5, 0}, "", "D" + std::to_string(k), "", 2));
    parts.push_back(new cad::AttributeDefinition({5, 45, 0}, "", "NAME", "", 2));
    for (int k = 0; k < 4; ++k)
        parts.push_back(new cad::AttributeDefinition({75, 55, 0}, "", "DATA" + std::to_string(k), "", 2));
    const cad::ObjectId record = testsupport::addBlock(library, name, parts);
    // Tagging relies on GetAllEnt returning the parts in the order they were added.
    const cad::ObjectIdArray ids = CKQBlk::GetAllEnt(record);
    for (std::size_t k = 0; k < grouped.size(); ++k)
        CXData::SetXData(ids[k + 1], kPdsGroupTag, std::string(grouped[k].second));
}

} // namespace

void DiagramTest::SetUp() {
    VossikHost::SetUp();
    writeTemplate();
    // Each test starts from an empty drawing; run finds commands only among the workers bound
    // here.
    newDrawingWith({});
    bindDiagramWorkers(m_workers);
}

cad::Database& DiagramTest::db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

void DiagramTest::writeTemplate(bool mirrored) {
    cad::Database library;
    addFrameTemplate(library, "KQPDSBASEBLK", false);
    if (mirrored)
        addFrameTemplate(library, "KQPDSBASEBLKM", true);
    // Both head blocks are always written; only the mirrored frame template depends on the flag.
    testsupport::addBlock(library, "KQPDSBASETOP", {new cad::Line({0, 0, 0}, {100, 10, 0})});
    testsupport::addBlock(library, "KQPDSBASETOPM", {new cad::Line({0, 10, 0}, {100, 0, 0})});
    // A failed ASSERT here ends only this function, so a failed save is reported while SetUp goes
    // on.
    ASSERT_EQ(library.saveAs(testsupport::installation().root.file(kPdsTemplateDrawing)), cad::Status::Ok);
}

std::string DiagramTest::writeWorkbook(const std::string& name, const std::vector<Sheet>& sheets) {
    const auto book = office::Workbook::create(name, static_cast<int>(sheets.size()));
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // Worksheets and cells count from 1, so the text at row r, column c lands in cell (r + 1,
        // c + 1); empty texts leave their cells unset.
        const auto sheet = book->worksheet(static_cast<int>(s) + 1);
        sheet->setName(sheets[s].name);
        for (std::size_t r = 0; r < sheets[s].rows.size(); ++r)
            for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c)
                if (!sheets[s].rows[r][c].empty())
                    sheet->cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1)
                        ->setValue(office::CellValue::text(sheets[s].rows[r][c]));
    }
    const std::string path = testsupport::installation().root.file(name);
    // A failed save is reported, but the path is still returned.
    EXPECT_TRUE(book->saveAs(path)) << path;
    return path;
}

std::string DiagramTest::writeFrames(const std::string& name,
                                     const std::vector<std::vector<std::string>>& frames) {
    Sheet definitions{"表定义",
                      {{"IFMOVE", "MOVE", "IFSHOW", "GROUPNAME", "GRIDID", "ATTID", "FORMAT", "LINETYPE",
                        "LINECO", "LINEWEIGHT", "LINEBILI"},
                       {"0", "0", "", "PDSINF0", "N0", "D0", "$NUM"},
                       {"0", "0", "N1", "PDSINF1", "N1", "D1", "$NUM"},
                       {"0", "0", "", "PDSINF2", "N2", "D2", "$NUM"},
                       {"0", "0", "HUB", "HUB", "", "NAME", "$FLOOR/$IDFNUM"},
                       {"0", "0", "", "", "N0", "DATA0", "$IDFNUM-$NUM"},
                       {"0", "0", "LINE", "PDSIN1", "", "", "", "PDSLINE", "1", "0.5", "2"}}};
    Sheet data{"数据表", {{"IFGET", "IDFNUM", "FLOOR", "N0", "N1", "N2", "HUB", "LINE"}}};
    for (const auto& frame : frames) {
        // Each frame's row starts with IFGET "1", so its values line up under IDFNUM, FLOOR, N0,
        // N1, N2, HUB and LINE; for example, 1B gets N1 0 and HUB 0.
        data.rows.push_back({"1"});
        data.rows.back().insert(data.rows.back().end(), frame.begin(), frame.end());
    }
    return writeWorkbook(name, {definitions, data});
}

std::vector<std::vector<std::string>> DiagramTest::fourFrames() {
    return {{"1A", "1F", "5", "12", "7", "1", "1"},
            {"1B", "1F", "3", "0", "2", "0", "1"},
            {"2A", "2F", "4", "4", "4", "1", "1"},
            {"3A", "3F", "6", "1", "1", "1", "1"}};
}

void DiagramTest::run(const std::string& command, const std::string& script) {
    // The script is fed before the worker runs so its prompts and dialogs read the answers; a
    // missing command stops the test before anything is called.
    testsupport::feed(script);
    const CommandWorker worker = m_workers.find(command);
    ASSERT_NE(worker, nullptr) << command;
    worker();
    testsupport::expectResourcesBalanced();
}

std::vector<cad::ObjectId> DiagramTest::frames() {
    std::vector<cad::ObjectId> found;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (CXData::IsXData(id, kPdsIdfTag))
            found.push_back(id);
    return found;
}

cad::ObjectId DiagramTest::frame(const std::string& idf) {
    for (const cad::ObjectId id : frames())
        if (CXData::GetXData(id, kPdsIdfTag) == idf)
            return id;
    // Without a match the test fails but goes on with a null id.
    ADD_FAILURE() << "no frame " << idf;
    return {};
}

std::map<std::string, std::string> DiagramTest::attributes(cad::ObjectId ref) {
    std::map<std::string, std::string> texts;
    CKQBlkAtt::GetAttText(ref, texts);
    return texts;
}

std::vector<std::pair<geom::Point3d, geom::Point3d>> DiagramTest::lines() {
    std::vector<std::pair<geom::Point3d, geom::Point3d>> found;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId())) {
        // Only entities that open as a polyline are listed.
        const cad::ObjectPtr<cad::Polyline> drawn(id, cad::OpenMode::ForRead);
        if (!drawn)
            continue;
        // The element is added first and filled through references into it; these stay valid
        // because nothing else is added before both points are read.
        auto& [start, end] = found.emplace_back();
        drawn->getPointAt(0, start);
        drawn->getPointAt(drawn->numVerts() - 1, end);
    }
    return found;
}

std::vector<std::string> DiagramTest::heads() {
    std::vector<std::string> found;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (!CXData::IsXData(id, kPdsIdfTag) && !CKQBlk::GetBlkRefName(id).empty())
            found.push_back(CKQBlk::GetBlkRefName(id));
    return found;
}
