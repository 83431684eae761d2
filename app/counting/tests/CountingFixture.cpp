/*
 * Prepares the counting tests' shared project. SetUp runs the blocks host's setup first, then
 * opens the library drawing, adds three rectangle blocks to it and saves it back under the same
 * path. It then installs counting records for two of those blocks in the shared configuration. The
 * remaining helpers build frames, references and block redefinitions in the working drawing, run
 * commands against scripted input, and read back tagged table entities. The counting records live
 * in a process-wide singleton, so a test that calls configureCounting replaces what SetUp
 * installed.
 */
#include "CountingFixture.h"

#include "app/core/EntityTags.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "hostapp/session/CommandStack.h"
#include "os/Paths.h"
#include "testing/Input.h"

namespace testsupport {

namespace {

// Builds a closed rectangle with one corner at the origin, its corners listed counter-clockwise;
// the new polyline belongs to no database until the caller hands it on.
cad::Polyline* rectangle(double width, double height) {
    auto* outline = new cad::Polyline;
    for (const geom::Point2d corner : {geom::Point2d{0, 0}, {width, 0}, {width, height}, {0, height}})
        outline->addVertexAt(outline->numVerts(), corner);
    outline->setClosed(true);
    return outline;
}

} // namespace

void CountingHost::SetUp() {
    BlocksHost::SetUp();
    cad::Database library(false);
    // A library that cannot be read stops SetUp here, and the test body does not run.
    ASSERT_EQ(library.readDwgFile(os::resolvePath(libraryPath())), cad::Status::Ok);
    addBlock(library, kSocketBlock, {rectangle(100, 50)});
    addBlock(library, kCameraBlock, {rectangle(150, 50)});
    // The lookalike has the same size as the camera block, so only its name sets the two apart.
    addBlock(library, kLookalikeBlock, {rectangle(150, 50)});
    // Saving back to libraryPath() is what lets placeReference insert these blocks from the
    // library file.
    ASSERT_EQ(library.saveAs(libraryPath()), cad::Status::Ok);
    // "CAM12" gets no record, so a count of it can only come from its name matching another
    // record.
    configureCounting({countRecord(kSocketBlock, "插座", "个"), countRecord(kCameraBlock, "摄像机", "台")});
}

EntCount CountingHost::countRecord(const std::string& block, const std::string& name,
                                   const std::string& unit) {
    EntCount record;
    record.BBNAME = block;
    record.BLNAME = name;
    record.BUNIT = unit;
    return record;
}

void CountingHost::configureCounting(const std::vector<EntCount>& records) {
    DbBase::instance()->countBlocks.records = records;
}

cad::ObjectId CountingHost::placeReference(const std::string& name, const geom::Point3d& at) {
    return CKQBlk::InsertBlockRefm(libraryPath(), name, at, 0, 1, 0, 0);
}

void CountingHost::redefineBlock(const std::string& name, double width, double height) {
    cad::Database source;
    addBlock(source, name, {rectangle(width, height)});
    // A null insert result is only a nonfatal failure, so the test goes on with the block's old
    // definition.
    EXPECT_FALSE(CKQBlk::InsertBlockFromDb(&drawing(), &source, name, "", 1).isNull());
}

cad::ObjectId CountingHost::addFrame(const std::vector<geom::Point3d>& points, CountFrameData data) {
    auto* outline = new cad::Polyline;
    for (const geom::Point3d& point : points)
        outline->addVertexAt(outline->numVerts(), {point.x, point.y});
    outline->setClosed(true);
    const cad::ObjectId frame = addEntity(drawing(), outline);
    // This is set after the caller's data is copied in, so every frame made here starts active. A
    // test disables one afterwards by rewriting its tag.
    data.active = true;
    // The data is written only once the polyline is in the drawing, because it attaches to the
    // frame's id.
    data.WriteTo(frame);
    return frame;
}

CountFrameData CountingHost::frameData(const std::string& floor) {
    CountFrameData data;
    data.building = "A";
    data.floor = floor;
    data.zone = "Z";
    data.systems = "ALL";
    return data;
}

void CountingHost::run(const std::string& command, const std::string& script) {
    // The script is fed before the command starts, so the command's prompts read their answers
    // from it.
    feed(script);
    ASSERT_EQ(cad::CommandStack::instance().invoke(command), cad::Status::Ok);
}

cad::ObjectIdArray CountingHost::tableEntities() {
    cad::ObjectIdArray ids;
    FSsget selection;
    // "*" accepts any entity type; only the count grid tag selects.
    selection.Getxss("*", kCountGridTag, ids);
    return ids;
}

} // namespace testsupport
