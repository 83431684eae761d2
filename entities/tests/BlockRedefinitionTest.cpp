// The module's entities that show blocks (an equipment reference its block, a broadcast line its
// speaker and box symbols) take their blocks' new shape once a block is defined again, however it
// is: its entity changed, erased and another appended, or the whole definition read again from
// another drawing as the block library does. A reference is picked, crossed and windowed at the new
// shape; the drawing's extents (what ZOOM extents shows) take every one of them at it.

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/SelectionDrawing.h"
#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using testsupport::IsNear;

// The block "SYM" is first a line from (-50,-50) to (50,50) and then one from (100,100) to
// (300,300): placed as it is, it moves away from where it was; drawn centred on a device, as a
// broadcast line draws its symbols, it grows to (-100,-100)-(100,100) about the device.
constexpr const char* kBlock = "SYM";
cad::Line* oldShape() {
    return new cad::Line({-50, -50, 0}, {50, 50, 0});
}
cad::Line* newShape() {
    return new cad::Line({100, 100, 0}, {300, 300, 0});
}

struct Shower {
    const char* name;
    // Places what shows the block in model space of the working drawing.
    std::function<ObjectId(cad::Database& db, ObjectId block)> place;
    // Its extents once the block is defined again.
    geom::Extents3d newExtents;
    // For what is picked by what its block draws: a point only the new shape covers, windows about
    // the old and the new shape. (A broadcast line is picked along its own line.)
    std::optional<geom::Point3d> onNewShape;
    cad::Point3dArray aroundOld, aroundNew;
};

ObjectId placeEquipment(const geom::Point3d& at) {
    FCRefInfo info;
    EXPECT_EQ(info.insterbFm("/nowhere/none.dwg", kBlock, at, 0, 1, 0, 0), 1);
    return info.id;
}

const Shower kShowers[] = {
    {"an equipment reference",
     [](cad::Database&, ObjectId) {
         return placeEquipment({1000, 1000, 0});
     },
     {{1100, 1100, 0}, {1300, 1300, 0}},
     geom::Point3d{1200, 1200, 0},
     {{940, 940, 0}, {1060, 1060, 0}},
     {{1090, 1090, 0}, {1310, 1310, 0}}},
    {"a block reference of a block holding an equipment reference",
     [](cad::Database& db, ObjectId block) {
         auto* equipment = new FNCRef;
         equipment->setBlockTableRecord(block);
         equipment->setPosition({1000, 1000, 0});
         const ObjectId holder = testsupport::addBlock(db, "HOLDER", {equipment});
         return testsupport::addEntity(db, new cad::BlockReference({0, 0, 0}, holder));
     },
     {{1100, 1100, 0}, {1300, 1300, 0}},
     geom::Point3d{1200, 1200, 0},
     {{940, 940, 0}, {1060, 1060, 0}},
     {{1090, 1090, 0}, {1310, 1310, 0}}},
    {"a broadcast line with the block as its speakers",
     [](cad::Database& db, ObjectId block) {
         auto* line = new FCPASLine({{0, 0, 0}, {7000, 0, 0}});
         line->m_speaker = block;
         line->m_box = block;
         return testsupport::addEntity(db, line);
     },
     {{-100, -100, 0}, {7100, 100, 0}},
     std::nullopt,
     {},
     {}},
};

struct Redefinition {
    const char* name;
    void (*redefine)(cad::Database& db, ObjectId block);
};

const Redefinition kRedefinitions[] = {
    {"its entity changed",
     [](cad::Database&, ObjectId block) {
         const ObjectId first =
             cad::ObjectPtr<cad::BlockTableRecord>(block, cad::OpenMode::ForRead)->entityIds().front();
         cad::ObjectPtr<cad::Line> line(first, cad::OpenMode::ForWrite);
         line->setStartPoint({100, 100, 0});
         line->setEndPoint({300, 300, 0});
     }},
    {"its entity erased and another appended",
     [](cad::Database& db, ObjectId block) {
         const ObjectId first =
             cad::ObjectPtr<cad::BlockTableRecord>(block, cad::OpenMode::ForRead)->entityIds().front();
         cad::ObjectPtr<cad::Entity>(first, cad::OpenMode::ForWrite)->erase();
         testsupport::addEntity(db, newShape(), block);
     }},
    {"defined again from another drawing",
     [](cad::Database& db, ObjectId block) {
         cad::Database source;
         testsupport::addBlock(source, kBlock, {newShape()});
         EXPECT_EQ(CKQBlk::InsertBlockFromDb(&db, &source, kBlock, "", 1), block);
     }},
};

// The drawing of one case, the working drawing while it lives.
struct CaseDrawing {
    CaseDrawing() { cad::DocumentManager::instance().setWorkingDatabase(&db); }
    ~CaseDrawing() { cad::DocumentManager::instance().setWorkingDatabase(nullptr); }
    cad::Database db;
};

class BlockRedefinitionTest : public ::testing::Test, protected testsupport::ScratchInstallation {
protected:
    BlockRedefinitionTest() {
        FNCRef::rxInit();
        FCPASLine::rxInit();
    }
};

TEST_F(BlockRedefinitionTest, WhatShowsABlockTakesItsNewShapeHoweverTheBlockIsDefinedAgain) {
    for (const Shower& shower : kShowers) {
        for (const Redefinition& redefinition : kRedefinitions) {
            SCOPED_TRACE(std::string(shower.name) + ", " + redefinition.name);
            CaseDrawing drawing;
            cad::Database& db = drawing.db;
            const ObjectId block = testsupport::addBlock(db, kBlock, {oldShape()});
            const ObjectId shown = shower.place(db, block);
            ASSERT_FALSE(shown.isNull());
            cad::pickableExtents(db); // measured at the old shape first
            redefinition.redefine(db, block);
            const geom::Extents3d extents = cad::pickableExtents(db);
            EXPECT_THAT(extents.minPoint, IsNear(shower.newExtents.minPoint));
            EXPECT_THAT(extents.maxPoint, IsNear(shower.newExtents.maxPoint));
            if (!shower.onNewShape)
                continue;
            const geom::Point3d point = *shower.onNewShape;
            EXPECT_EQ(cad::pickEntityAt(db, point), shown);
            const geom::Vector3d near{1, 1, 0};
            EXPECT_EQ(testsupport::selectedIds("C", {point - near, point + near}), ObjectIdArray{shown});
            EXPECT_EQ(testsupport::selectedIds("W", shower.aroundNew), ObjectIdArray{shown});
            EXPECT_EQ(testsupport::selectedIds("W", shower.aroundOld), ObjectIdArray{});
        }
    }
}

} // namespace
