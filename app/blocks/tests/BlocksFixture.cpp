/*
 * Sets up the shared host for the blocks tests and gives them helpers on the working drawing.
 * SetUp first clears block pictures left by earlier tests. It then writes the four-block library
 * to the installation, opens a new drawing, loads Pardel and then the module, and resets the block
 * scale. The static helpers add walls and foreign entities, replace the block table, place library
 * blocks as equipment references, and read back a placement or model space's DXF names.
 */
#include "BlocksFixture.h"

#include "config/DbBase.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace testsupport {

namespace {

// The z of each point is dropped, and vertices are appended in the given order. The polyline is
// returned raw, and every caller passes it straight to addBlock or addEntity.
cad::Polyline* polylineThrough(const std::vector<geom::Point3d>& points, bool closed) {
    auto* polyline = new cad::Polyline;
    for (const geom::Point3d& point : points)
        polyline->addVertexAt(polyline->numVerts(), {point.x, point.y});
    polyline->setClosed(closed);
    return polyline;
}

} // namespace

void BlocksHost::SetUp() {
    VossikHost::SetUp();
    // The installation is the whole program's: no block picture of an earlier test is left.
    std::filesystem::remove_all(installation().root.file("blkbmp"));
    // The library is a database of its own, separate from the working drawing. It is saved before
    // any drawing is opened, so the file exists before a test places a block from it.
    cad::Database library;
    addBlock(library, kBoxBlock,
             {polylineThrough({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}}, true)});
    addBlock(library, kSpeakerBlock, {new cad::Circle({0, 0, 0}, 150)});
    addBlock(library, kUnconfiguredBlock, {new cad::Line({0, 0, 0}, {100, 0, 0})});
    addBlock(library, kConnectionPointBlock,
             {new cad::Line({-100, 0, 0}, {100, 0, 0}), new cad::Line({0, -100, 0}, {0, 100, 0})});
    // Because this is an ASSERT, a failed save stops SetUp here, and neither the drawing nor the
    // modules get loaded.
    ASSERT_EQ(library.saveAs(libraryPath()), cad::Status::Ok);
    newDrawingWith({});
    // Equipment references are Pardel's entities.
    ASSERT_EQ(cad::ModuleLoader::instance().load("Pardel.arx"), cad::Status::Ok);
    // The module is loaded only after Pardel has loaded successfully.
    loadVossik();
    // A scale an earlier test wrote into the shared installation does not apply here.
    DbBase::instance()->blockScale = 1;
}

std::string BlocksHost::libraryPath() {
    return installation().root.file("ZARADODI.dwg");
}

EntDB BlocksHost::blockRecord(const std::string& system, const std::string& name, const std::string& wall) {
    EntDB record;
    record.BSYJC = system;
    record.BBNAME = name;
    record.BMOVEQ = wall;
    return record;
}

void BlocksHost::configure(const std::vector<EntDB>& records) {
    // This replaces the whole table rather than appending to it, so each test sees only the
    // records it passes in.
    DbBase::instance()->blocks.records = records;
}

cad::Database& BlocksHost::drawing() {
    return *cad::DocumentManager::instance().workingDatabase();
}

cad::ObjectId BlocksHost::addLine(const geom::Point3d& start, const geom::Point3d& end) {
    return addEntity(drawing(), new cad::Line(start, end));
}

cad::ObjectId BlocksHost::addPolyline(const std::vector<geom::Point3d>& points) {
    return addEntity(drawing(), polylineThrough(points, false));
}

cad::ObjectId BlocksHost::addWall(const std::vector<geom::Point3d>& points) {
    // Exactly two points give a line; one point, or three or more, give an open polyline.
    return points.size() == 2 ? addLine(points[0], points[1]) : addPolyline(points);
}

cad::ObjectId BlocksHost::addForeignEntity(const std::string& dxfName, cad::ResBuf* entityList,
                                           const geom::Extents3d& extents) {
    cad::KeptRecord record;
    record.className = dxfName;
    record.dxfName = dxfName;
    record.hasExtents = true;
    record.extents = extents;
    // The record takes over the caller's entity list, so the caller must not free it afterwards.
    record.entityList.reset(entityList);
    auto* entity = new cad::PlaceholderEntity;
    entity->keep(std::move(record));
    return addEntity(drawing(), entity);
}

FCRefInfo BlocksHost::placeBlock(const std::string& name, const geom::Point3d& at) {
    FCRefInfo block;
    // This is EXPECT_EQ, not ASSERT: a failed placement is reported, and the test still goes on
    // with the returned block.
    EXPECT_EQ(block.insterbFm(libraryPath(), name, at, 0, 1, 0, 0), 1);
    return block;
}

Placement BlocksHost::placementOf(cad::ObjectId block) {
    cad::ObjectPtr<FNCRef> ref(block, cad::OpenMode::ForRead);
    // An id that does not open as an FNCRef gives a default Placement: a default-constructed point
    // and rotation 0.
    if (!ref)
        return {};
    // fmod keeps the sign of the rotation, so a negative remainder is shifted up by 2 pi. For
    // example, -pi/2 becomes 3pi/2, and 5pi/2 becomes pi/2; the result lies in [0, 2 pi).
    const double turn = std::fmod(ref->rotation(), 2 * std::numbers::pi);
    return {ref->position(), turn < 0 ? turn + 2 * std::numbers::pi : turn};
}

std::vector<std::string> BlocksHost::modelSpaceKinds() {
    std::vector<std::string> kinds;
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    for (const cad::ObjectId id : space->entityIds())
        if (cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead); entity)
            kinds.push_back(entity->dxfName());
    return kinds;
}

} // namespace testsupport
