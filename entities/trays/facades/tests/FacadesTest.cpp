/*
 * Tests the facade helpers on a working drawing whose block "BOX" holds one line from (0,0,0) to
 * (100,50,0). The first test runs the CKQRef block-name, insertion-point and record lookups over
 * an equipment reference, a plain insert, a line and an erased insert. Other tests check that
 * several extents merge into the starting box without erased entities and that a rotated reference
 * gives its tight box. The last checks the text forms that the settings writers leave in the
 * installation's settings file.
 */
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/facades/CKQRef.h"
#include "entities/trays/facades/FBaseEnt.h"

#include "ScratchInstallation.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "os/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using testsupport::IsNear;

class FacadesTest : public testsupport::WorkingDrawing {
protected:
    FacadesTest() {
        // The equipment class must be registered before an FNCRef is made or cast.
        FNCRef::rxInit();
        block = testsupport::addBlock(db, "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})});
    }
    std::string setting(const char* key) {
        return os::readProfileString(installation.settingsFile(), "S", key).value_or("<none>");
    }

    testsupport::ScratchInstallation installation;
    cad::ObjectId block;
};

TEST_F(FacadesTest, BlockMembersTreatEquipmentReferencesAsBlockReferences) {
    auto* equipment = new FNCRef;
    equipment->setBlockTableRecord(block);
    equipment->setPosition({5, 6, 0});
    const cad::ObjectId equipmentId = add(equipment);
    const cad::ObjectId insertId = add(new cad::BlockReference({7, 8, 0}, block));
    const cad::ObjectId lineId = addLine();
    const cad::ObjectId erasedId = add(new cad::BlockReference({9, 9, 0}, block));
    {
        cad::ObjectPtr<cad::Entity> erased(erasedId, cad::OpenMode::ForWrite);
        erased->erase();
    }
    struct Case {
        const char* kind;
        cad::ObjectId id;
        std::string name;
        geom::Point3d point;
        bool hasRecord;
    };
    const Case cases[] = {
        {"FNCRef", equipmentId, "BOX", {5, 6, 0}, true},
        {"INSERT", insertId, "BOX", {7, 8, 0}, true},
        {"LINE", lineId, "", {0, 0, 0}, false},
        {"erased INSERT", erasedId, "", {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CKQRef::GetBlockName(c.id), c.name);
        EXPECT_EQ(CKQRef::GetBlkRefName(c.id), c.name);
        EXPECT_THAT(CKQRef::GetBlockpt(c.id), IsNear(c.point));
        // The point overload writes only when a block record is found. A line or an erased insert
        // keeps (1,2,3).
        geom::Point3d untouched{1, 2, 3};
        CKQRef::GetBlockName(c.id, untouched);
        EXPECT_THAT(untouched, IsNear(c.hasRecord ? c.point : geom::Point3d{1, 2, 3}));
        cad::ObjectId record;
        EXPECT_EQ(CKQRef::GetBlkRecId(c.id, record), c.hasRecord);
        EXPECT_EQ(CKQRef::GetBlkRecId(c.id), c.hasRecord ? block : cad::ObjectId());
    }
}

TEST_F(FacadesTest, ExtentsOfSeveralEntitiesLeaveOutTheErased) {
    const cad::ObjectId a = add(new cad::Line({0, 0, 0}, {10, 10, 0}));
    const cad::ObjectId b = add(new cad::Line({100, 100, 0}, {200, 200, 0}));
    {
        cad::ObjectPtr<cad::Entity> erased(b, cad::OpenMode::ForWrite);
        erased->erase();
    }
    // The starting box must survive. The erased line at (100,100)–(200,200) adds nothing, so the
    // result is (-5,-5)–(10,10).
    geom::Extents3d extents{{-5, -5, 0}, {-1, -1, 0}};
    EXPECT_EQ(FBaseEnt::GetEntExtents(cad::ObjectIdArray{a, b}, extents), 1);
    EXPECT_THAT(extents.minPoint, IsNear({-5, -5, 0}));
    EXPECT_THAT(extents.maxPoint, IsNear({10, 10, 0}));
    geom::Extents3d one;
    EXPECT_EQ(FBaseEnt::GetEntExtents(b, one), 0);
}

TEST_F(FacadesTest, ARotatedBlockReferenceGivesItsTightBox) {
    auto* ref = new cad::BlockReference({0, 0, 0}, block);
    // A quarter turn takes the block's corner (100,50) to (-50,100), which gives the expected min
    // (-50,0) and max (0,100).
    ref->setRotation(std::numbers::pi / 2);
    const cad::ObjectId id = add(ref);
    geom::Extents3d extents;
    ASSERT_EQ(FBaseEnt::GetEntExtents(id, extents), 1);
    EXPECT_THAT(extents.minPoint, IsNear({-50, 0, 0}));
    EXPECT_THAT(extents.maxPoint, IsNear({0, 100, 0}));
}

TEST_F(FacadesTest, SettingsKeepTheirTextForms) {
    FCDataFile::ini_SETString(0.5, "R", "S");
    FCDataFile::ini_SETString(false, "B", "S");
    FCDataFile::ini_SETString(42, "I", "S");
    FCDataFile::ini_SETString(std::string("text"), "T", "S");
    // A real is stored with six decimals and false is stored as "0".
    EXPECT_EQ(setting("R"), "0.500000");
    EXPECT_EQ(setting("B"), "0");
    EXPECT_EQ(setting("I"), "42");
    EXPECT_EQ(setting("T"), "text");
    // Key M is missing, so the default "1" is returned and also written to the file.
    EXPECT_EQ(FCDataFile::ini_DEFString("1", "M", "S"), "1");
    EXPECT_EQ(setting("M"), "1");
}

} // namespace
