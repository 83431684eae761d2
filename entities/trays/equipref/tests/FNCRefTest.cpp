/*
 * Exercises FNCRef on the EquipRefDrawing fixture: how moving it drags polyline ends lying on its
 * link points, the two switches that gate that dragging, listing, binary and DXF filing,
 * block-name filters, explode, transformed copies and extents without a block. The helpers move
 * and drag reach the reference through transformBy and through a grip move, the two paths the
 * switches treat apart. Tests that turn a switch off set it back on.
 */
#include "EquipRefFixture.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "os/PrivateProfile.h"
#include "shared/CommandLine.h"
#include "testing/GeomMatchers.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/FSsget.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::EquipRefDrawing;
using testsupport::IsNear;

class FNCRefTest : public EquipRefDrawing {
protected:
    // Moves the reference as a whole through transformBy.
    void move(cad::ObjectId ref, const geom::Vector3d& offset) {
        cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForWrite);
        ASSERT_TRUE(entity);
        ASSERT_EQ(entity->transformBy(geom::Matrix3d::translation(offset)), cad::Status::Ok);
    }
    // Moves grip 3 only: the grip path, not transformBy.
    void drag(cad::ObjectId ref, const geom::Vector3d& offset) {
        cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForWrite);
        ASSERT_TRUE(entity);
        ASSERT_EQ(entity->moveGripPointsAt({3}, offset), cad::Status::Ok);
    }
};

// Must stay the first test of the program: the switch reads its setting once per process.
TEST_F(FNCRefTest, FirstSwitchReadWritesTheDefaultAndReplacesAnEarlierValue) {
    // The first false is overtaken by the first read, which writes the default 1 under
    // SREFDATA/REFLINGX; only the second false sticks.
    FNent_SetGL(false);
    EXPECT_TRUE(FNent_GetGL());
    EXPECT_EQ(os::readProfileString(settingsFile(), "SREFDATA", "REFLINGX").value_or(""), "1");
    FNent_SetGL(false);
    EXPECT_FALSE(FNent_GetGL());
    // Turned back on for the tests that follow.
    FNent_SetGL(true);
}

// The box block at (1000,1000): link point 7 (right edge midpoint) is (1100,1025) in the world.
struct LineCase {
    const char* name;
    std::vector<geom::Point3d> before;
    std::vector<geom::Point3d> after; // after moving the block by (0,100)
};

TEST_F(FNCRefTest, MovingTheBlockDragsTheLineEndsOnItsLinkPoints) {
    // Case 1 traced: the start (1100,1025) is link point 7. Moving by (0,100) takes it to
    // (1100,1125), and the next vertex rises with it to (1500,1125) so the first segment stays
    // horizontal. With two vertices only the end moves, and an end 0.00002 off the link point is
    // not matched.
    const LineCase cases[] = {
        {"square first segment keeps square",
         {{1100, 1025, 0}, {1500, 1025, 0}, {1500, 2000, 0}},
         {{1100, 1125, 0}, {1500, 1125, 0}, {1500, 2000, 0}}},
        {"last end moves too",
         {{1500, 2000, 0}, {1500, 1025, 0}, {1100, 1025, 0}},
         {{1500, 2000, 0}, {1500, 1125, 0}, {1100, 1125, 0}}},
        {"two vertices move their end only",
         {{1100, 1025, 0}, {1500, 1025, 0}},
         {{1100, 1125, 0}, {1500, 1025, 0}}},
        {"an end 0.00002 away stays",
         {{1100.00002, 1025, 0}, {1500, 1025, 0}, {1500, 2000, 0}},
         {{1100.00002, 1025, 0}, {1500, 1025, 0}, {1500, 2000, 0}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a fresh reference and line at the same spot.
        const cad::ObjectId ref = placeBox({1000, 1000, 0});
        const cad::ObjectId line = addPolyline(c.before);
        move(ref, {0, 100, 0});
        const std::vector<geom::Point3d> got = vertices(line);
        ASSERT_EQ(got.size(), c.after.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_THAT(got[i], IsNear(c.after[i])) << i;
    }
}

TEST_F(FNCRefTest, SwitchesDecideWhichMovesDragLines) {
    const std::vector<geom::Point3d> start{{1100, 1025, 0}, {1500, 1025, 0}};
    const cad::ObjectId ref = placeBox({1000, 1000, 0});
    const cad::ObjectId line = addPolyline(start);

    // With GL off, neither path drags the line: both the whole move and the grip drag leave its
    // start at (1100,1025).
    FNent_SetGL(false);
    move(ref, {0, 100, 0});
    drag(ref, {0, 100, 0});
    EXPECT_THAT(vertices(line)[0], IsNear(start[0]));

    // Link points now at y 1225.
    FNent_SetGL(true);
    const cad::ObjectId line2 = addPolyline({{1100, 1225, 0}, {1500, 1225, 0}});
    // With auto off, transformBy no longer drags lines, while the grip path still does.
    fent_setauto(false);
    move(ref, {0, 100, 0});
    EXPECT_THAT(vertices(line2)[0], IsNear({1100, 1225, 0}));
    // The link points are at y 1325 now: a grip drag still moves lines there.
    const cad::ObjectId line3 = addPolyline({{1100, 1325, 0}, {1500, 1325, 0}});
    drag(ref, {0, 100, 0});
    fent_setauto(true);
    EXPECT_THAT(vertices(line3)[0], IsNear({1100, 1425, 0}));
}

TEST_F(FNCRefTest, ListPrintsTheLinkPointsInBlockCoordinates) {
    const cad::ObjectId ref = placeBox({1000, 1000, 0});
    // Cleared so the search below sees only the list output.
    shared::CommandLine::instance().clear();
    {
        cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForRead);
        entity->list();
    }
    const std::string& text = shared::CommandLine::instance().transcript();
    // Points are in block coordinates, not offset by (1000,1000): point 1 is the centre (50,25)
    // and point 9 is the left midpoint (0,25), each printed with six decimals.
    EXPECT_NE(text.find("\n点1\tx=50.000000\ty=25.000000\tz=0.000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\n点9\tx=0.000000\ty=25.000000\tz=0.000000"), std::string::npos) << text;
}

TEST_F(FNCRefTest, BinaryFilingKeepsEveryFieldAndDxfOnlyTheBase) {
    // A rotation of 0.5 gives the round trip a non-zero value to keep.
    const cad::ObjectId ref = placeBox({1000, 1000, 0}, 0.5);
    cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForRead);
    // Copy filing with slot ids; the record id that is read back equals the one written.
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::Copy, ids);
    ASSERT_EQ(entity->dwgOutFields(out), cad::Status::Ok);
    FNCRef copy;
    cad::MemoryFiler in(cad::FilerType::Copy, ids, out.bytes());
    ASSERT_EQ(copy.dwgInFields(in), cad::Status::Ok);
    EXPECT_EQ(copy.blockTableRecord(), entity->blockTableRecord());
    EXPECT_THAT(copy.position(), IsNear(entity->position()));
    EXPECT_DOUBLE_EQ(copy.rotation(), 0.5);
    EXPECT_EQ(copy.getLinkPoint(), entity->getLinkPoint());

    // DXF output carries the block name, but reading it back restores neither the block record nor
    // the link points.
    cad::DxfFiler dxfOut;
    dxfOut.setDatabase(&db);
    ASSERT_EQ(entity->dxfOutFields(dxfOut), cad::Status::Ok);
    EXPECT_NE(dxfOut.text().find("\nBOX\n"), std::string::npos) << dxfOut.text();
    cad::DxfFiler dxfIn(dxfOut.text());
    dxfIn.setDatabase(&db);
    FNCRef fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(dxfIn), cad::Status::Ok);
    EXPECT_TRUE(fromDxf.blockTableRecord().isNull());
    EXPECT_TRUE(fromDxf.getLinkPoint().empty());
}

TEST_F(FNCRefTest, FiltersByBlockNameFindItAsTheyFindBlockReferences) {
    const cad::ObjectId ref = placeBox({1000, 1000, 0});
    cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForRead);
    // The chain holds the block name once, so name filters can match the equipment reference.
    const cad::ResBufPtr list(entity->entityList(true));
    entity.close();
    int names = 0;
    for (const cad::ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == cad::dxf::kBlockName && rb->resval.rstring == std::string("BOX"))
            ++names;
    EXPECT_EQ(names, 1);
    for (const char* pattern : {"BOX", "B?X", "OTHER"}) {
        SCOPED_TRACE(pattern);
        // Type *INSERT with a block-name pattern: BOX and the wildcard B?X find the reference, and
        // OTHER finds none.
        const cad::ResBufPtr filter(cad::buildRbChain(
            {{cad::RTDXF0, std::string("*INSERT")}, {cad::dxf::kBlockName, std::string(pattern)}}));
        cad::ObjectIdArray found;
        FSsget().Getxss(filter.get(), found);
        EXPECT_EQ(found, std::string(pattern) == "OTHER" ? cad::ObjectIdArray{} : cad::ObjectIdArray{ref});
    }
}

TEST_F(FNCRefTest, ExplodeAndTransformedCopyKeepThePlacement) {
    const cad::ObjectId ref = placeBox({1000, 1000, 0});
    const cad::ObjectId line = addPolyline({{1100, 1025, 0}, {1500, 1025, 0}});
    cad::ObjectPtr<FNCRef> entity(ref, cad::OpenMode::ForWrite);
    // A non-unit scale and a rotation give explode and the copy a placement to keep.
    ASSERT_EQ(entity->setScaleFactors({2, 1.5, 1}), cad::Status::Ok);
    ASSERT_EQ(entity->setRotation(0.5), cad::Status::Ok);

    std::vector<cad::Entity*> pieces;
    // Explode yields a single plain block reference on the same record and at the same position.
    ASSERT_EQ(entity->explode(pieces), cad::Status::Ok);
    ASSERT_EQ(pieces.size(), 1u);
    std::unique_ptr<cad::Entity> piece(pieces[0]);
    auto* plain = cad::rxCast<cad::BlockReference>(piece.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->blockTableRecord(), entity->blockTableRecord());
    EXPECT_THAT(plain->position(), IsNear({1000, 1000, 0}));

    cad::Entity* copy = nullptr;
    // The copy, moved by (0,100), is still an FNCRef with its scale, rotation and nine link
    // points, while the line on the original's link point keeps its start.
    ASSERT_EQ(entity->getTransformedCopy(geom::Matrix3d::translation({0, 100, 0}), copy), cad::Status::Ok);
    std::unique_ptr<cad::Entity> owned(copy);
    auto* moved = FNCRef::cast(copy);
    ASSERT_NE(moved, nullptr);
    EXPECT_THAT(moved->position(), IsNear({1000, 1100, 0}));
    EXPECT_EQ(moved->blockTableRecord(), entity->blockTableRecord());
    EXPECT_NEAR(moved->scaleFactors().x, 2, 1e-9);
    EXPECT_NEAR(moved->scaleFactors().y, 1.5, 1e-9);
    EXPECT_NEAR(moved->rotation(), 0.5, 1e-9);
    EXPECT_EQ(moved->getLinkPoint().size(), 9u);
    EXPECT_THAT(vertices(line)[0], IsNear({1100, 1025, 0}));
}

TEST_F(FNCRefTest, WithoutItsBlockNothingIsDrawnAndExtentsFail) {
    // A default FNCRef has no block record, so its extents fail.
    FNCRef entity;
    geom::Extents3d extents;
    EXPECT_NE(entity.getGeomExtents(extents), cad::Status::Ok);
    const cad::ObjectId ref = placeBox({0, 0, 0});
    cad::ObjectId record;
    ASSERT_TRUE(CKQBlk::GetRecid("BOX", record));
    {
        // Erasing the record leaves the placed reference without its block, so its extents then
        // fail too.
        cad::ObjectPtr<cad::DbObject> block(record, cad::OpenMode::ForWrite);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->erase(), cad::Status::Ok);
    }
    cad::ObjectPtr<FNCRef> placed(ref, cad::OpenMode::ForRead);
    EXPECT_NE(placed->getGeomExtents(extents), cad::Status::Ok);
}

} // namespace
