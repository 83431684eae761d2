/*
 * Test helpers for the networks tests, built on BlocksHost. SetUp configures the box block for
 * system "PDS" and empties the wiring tables. The add helpers place trays and connection blocks
 * tagged the way the commands look for them, run feeds a scripted answer and invokes a command,
 * and countingLines reads the FCountLine entities back with their vertices. setWiringTables writes
 * straight into DbBase's lineGrids, so a test that calls it after SetUp replaces the empty tables.
 */
#include "NetworksFixture.h"

#include "config/DbBase.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/QJLineData.h"

#include "toolkit/CKQBlkInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/KQTPLLine.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

namespace testsupport {

void NetworksHost::SetUp() {
    BlocksHost::SetUp();
    configure({blockRecord("PDS", kBoxBlock, "0")});
    // Empty tables mean a test that sets no rows of its own finds no cables for any block.
    setWiringTables({}, {});
}

cad::ObjectId NetworksHost::addTray(const Points& points) {
    const cad::ObjectId id =
        addEntity(drawing(), new FCQJLine(cad::Point3dArray(points.begin(), points.end())));
    // Tagged with kTrayXData, which CheckNetwork tests for, and which BuildNetworks's "KQ*" filter
    // also takes.
    CXData::SetXData(id, kTrayXData, "1");
    return id;
}

cad::ObjectId NetworksHost::addConnectionBlock(const geom::Point3d& at) {
    CKQBlkInfo block;
    // insterbm reports success as 1; a failure is recorded, but the id is still returned.
    EXPECT_EQ(block.insterbm(libraryPath(), kConnectionPointBlock, at, 0, 1, 0, 0), 1);
    CXData::SetXData(block.id, "DEVERERECONN", true);
    return block.id;
}

void NetworksHost::setWiringTables(const Rows& blockLines, const Rows& pipeLines) {
    Dbpipline& tables = DbBase::instance()->lineGrids;
    tables.blockLines.grid = gridOf(blockLines);
    tables.pipeLines.grid = gridOf(pipeLines);
}

std::string NetworksHost::pick(cad::ObjectId entity) {
    // The answer form the scripted input takes as a pick: the handle text after "#", ended by a
    // newline.
    return "#" + entity.handle().text() + "\n";
}

void NetworksHost::run(const std::string& command, const std::string& script) {
    feed(script);
    // An ASSERT in a void helper only returns from run, so the resource balance check is skipped
    // when the command fails.
    ASSERT_EQ(cad::CommandStack::instance().invoke(command), cad::Status::Ok);
    expectResourcesBalanced();
}

std::vector<CountingLine> NetworksHost::countingLines() {
    std::vector<CountingLine> lines;
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    // Entities that do not open as FCountLine are skipped. The ObjectPtr is closed at the inner
    // brace, before getALLPoints reads the same entity.
    for (const cad::ObjectId id : space->entityIds()) {
        CountingLine line;
        {
            cad::ObjectPtr<FCountLine> counting(id, cad::OpenMode::ForRead);
            if (!counting)
                continue;
            line.data = counting->data();
        }
        cad::Point3dArray vertices;
        KQTPLLine::getALLPoints(id, vertices);
        line.vertices.assign(vertices.begin(), vertices.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

void expectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    // Only x and y are compared, within 1e-6, and only after the sizes match; z is never checked.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, 1e-6) << k;
        EXPECT_NEAR(actual[k].y, expected[k].y, 1e-6) << k;
    }
}

} // namespace testsupport
