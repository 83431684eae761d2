/*
 * Provides the shared host for the connect tests. SetUp configures the box and speaker blocks for
 * system "PAS", records how many selection sets are open, and turns the automatic tray back on.
 * The helpers place tagged blocks, build trays and tagged polylines, pick entities by handle, run
 * commands on a fed script and read the connection lines back. expectBalanced compares against the
 * count taken in SetUp, so SetUp must run first.
 */
#include "ConnectFixture.h"

#include "app/core/AutoTray.h"
#include "app/core/EntityTags.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/trays/cabletray/FCQJLine.h"

#include "toolkit/CXData.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQTPLLine.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "hostapp/selection/SelectionSets.h"
#include "os/Resources.h"
#include "testing/Input.h"

namespace testsupport {

void ConnectHost::SetUp() {
    BlocksHost::SetUp();
    configure({blockRecord("PAS", kBoxBlock, "0"), blockRecord("PAS", kSpeakerBlock, "0")});
    // Taken after the base setup, so expectBalanced counts only the sets a command leaves open.
    m_openSets = cad::SelectionSets::instance().openCount();
    // The switch is the process's: a test that turned it off leaves it off.
    SetAutoTray(true);
}

FCRefInfo ConnectHost::placeTagged(const std::string& name, const geom::Point3d& at) {
    FCRefInfo block = placeBlock(name, at);
    CXData::SetXData(block.id, kBlockSystemTag, "PAS");
    return block;
}

std::string ConnectHost::pick(cad::ObjectId entity) {
    return "#" + entity.handle().text() + "\n";
}

cad::ObjectId ConnectHost::addTray(const std::vector<geom::Point3d>& points, bool closed,
                                   const std::string& layer) {
    auto* tray = new FCQJLine(cad::Point3dArray(points.begin(), points.end()));
    tray->setClosed(closed);
    const cad::ObjectId id = addEntity(drawing(), tray);
    // With an empty name the tray keeps the layer it was added on.
    if (!layer.empty())
        KQLayer::SetEntLayer(id, layer);
    return id;
}

cad::ObjectId ConnectHost::addTaggedPolyline(const std::vector<geom::Point3d>& points) {
    const cad::ObjectId id = addPolyline(points);
    CXData::SetXData(id, "KQLINEC", true);
    return id;
}

std::vector<geom::Point3d> ConnectHost::verticesOf(cad::ObjectId polyline) {
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(polyline, vertices);
    return {vertices.begin(), vertices.end()};
}

std::vector<DrawnLine> ConnectHost::connectionLines() {
    std::vector<DrawnLine> lines;
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    for (const cad::ObjectId id : space->entityIds()) {
        cad::ObjectPtr<KQGPLine> line(id, cad::OpenMode::ForRead);
        // Entities that do not open as KQGPLine are skipped, so plain polylines are not counted.
        if (!line)
            continue;
        lines.push_back({id, {}, line->layer(), "", line->get_isD(), line->get_dLength()});
    }
    for (DrawnLine& line : lines) {
        line.vertices = verticesOf(line.id);
        // Empty when the line carries no "KQLINEC" data.
        line.tag = CXData::GetXData(line.id, "KQLINEC");
    }
    return lines;
}

void ConnectHost::run(const std::string& command, const std::string& script) {
    // The script must be fed before the command starts, because its prompts read their answers
    // from it. A failed ASSERT here ends only this helper, not the test.
    feed(script);
    ASSERT_EQ(cad::CommandStack::instance().invoke(command), cad::Status::Ok);
}

std::string ConnectHost::transcript() {
    return shared::CommandLine::instance().transcript();
}

void ConnectHost::expectBalanced() const {
    EXPECT_EQ(os::resourceStackDepth(), 0u);
    EXPECT_EQ(cad::SelectionSets::instance().openCount(), m_openSets);
}

} // namespace testsupport
