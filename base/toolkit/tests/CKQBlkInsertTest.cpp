// CKQBlk's creation of references with their attributes: placement of the attributes, mirroring,
// layers, and insertion from the working drawing or a drawing file.

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "geom/Angles.h"
#include "shared/CommandLine.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"

namespace {

using namespace cad;
using geom::Point3d;

// Each test starts from the BlockDrawing drawing plus the block EQ, so model space holds no
// reference until a test makes one.
class CKQBlkInsertTest : public testsupport::BlockDrawing {
protected:
    // The block "EQ": a line and the attribute definitions NAME (invisible, at (1, 1)) and TYPE
    // (constant, at (2, 0)).
    void SetUp() override {
        BlockDrawing::SetUp();
        // Cleared so that the transcript checks see only what the call under test printed.
        shared::CommandLine::instance().clear();
        AttributeDefinition* name = attDef("NAME", "socket", {1, 1, 0});
        // The invisible flag and the width factor are checked later to reach the attribute
        // reference made from this definition.
        name->setInvisible(true);
        name->setWidthFactor(0.7);
        AttributeDefinition* type = attDef("TYPE", "86", {2, 0, 0});
        // Even though TYPE is constant, it still yields an attribute reference with its default
        // text, as the first test expects.
        type->setConstant(true);
        block = addBlock("EQ", {new Line({0, 0, 0}, {1, 0, 0}), name, type});
    }

    static Point3d positionOf(ObjectId att) {
        ObjectPtr<AttributeReference> open(att, OpenMode::ForRead);
        return open->position();
    }
    // A tolerance is used because turning by kPi/2 leaves rounding in the cosine.
    static void expectNear(Point3d actual, Point3d expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }

    ObjectId block;
};

TEST_F(CKQBlkInsertTest, EveryAttributeDefinitionGivesAnAttributeWithItsDefaultText) {
    // The arguments after the block are the position, the rotation, the scale, the two mirror
    // flags and the layer, here a null id.
    const ObjectId ref = CKQBlk::addBlockRefFromrec(block, {100, 50, 0}, 0, {1, 1, 1}, 0, 0, ObjectId());
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(entitiesOf(db.modelSpaceId()), ObjectIdArray{ref});
    std::vector<CBlkAttData> atts;
    CKQBlkAtt::GetAttText(ref, atts);
    // The attributes come back in the order of their definitions, NAME before TYPE.
    ASSERT_EQ(atts.size(), 2u);
    EXPECT_EQ(atts[0].tag, "NAME");
    EXPECT_EQ(atts[0].text, "socket");
    EXPECT_EQ(atts[1].tag, "TYPE");
    EXPECT_EQ(atts[1].text, "86");
    ObjectPtr<AttributeReference> name(atts[0].id, OpenMode::ForRead);
    EXPECT_TRUE(name->isInvisible());
    EXPECT_DOUBLE_EQ(name->widthFactor(), 0.7);
    name.close();
    ObjectPtr<BlockReference> open(ref, OpenMode::ForRead);
    EXPECT_EQ(open->colorIndex(), kColorByLayer);
    EXPECT_EQ(open->blockTableRecord(), block);
}

TEST_F(CKQBlkInsertTest, AttributesAreTurnedAndScaledAboutTheOriginThenMovedToThePosition) {
    const ObjectId ref =
        CKQBlk::addBlockRefFromrec(block, {100, 50, 0}, geom::kPi / 2, {2, 3, 1}, 0, 0, ObjectId());
    const ObjectIdArray atts = CKQBlkAtt::GetAllAttrib(ref);
    ASSERT_EQ(atts.size(), 2u);
    // (1, 1) turned a quarter to (-1, 1), scaled by the x factor alone to (-2, 2).
    expectNear(positionOf(atts[0]), {98, 52, 0});
    // TYPE at (2, 0) turns to (0, 2), scales by the x factor to (0, 4) and moves to (100, 54).
    expectNear(positionOf(atts[1]), {100, 54, 0});
    ObjectPtr<AttributeReference> name(atts[0], OpenMode::ForRead);
    // The attribute takes the reference's rotation, and its height is the default height times the
    // x factor 2.
    EXPECT_NEAR(name->rotation(), geom::kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(name->height(), 2 * AttributeReference::kDefaultHeight);
}

TEST_F(CKQBlkInsertTest, MirrorsAboutTheLinesThroughThePositionOnlyForTheValueOne) {
    struct Case {
        int mirror1;
        int mirror2;
        Point3d name; // where the attribute of NAME, at (1, 1) in the block, ends up
    };
    // With the position at (10, 20), NAME sits at (11, 21) unmirrored. mirror1 = 1 reflects it
    // across y = 20 to (11, 19), and mirror2 = 1 reflects it across x = 10 to (9, 21). The value 2
    // acts like 0.
    const Case cases[] = {{0, 0, {11, 21, 0}},
                          {2, 2, {11, 21, 0}},
                          {1, 0, {11, 19, 0}},
                          {0, 1, {9, 21, 0}},
                          {1, 1, {9, 19, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirror1 << " " << c.mirror2);
        // Each case adds a new reference. Only the one just made is inspected.
        const ObjectId ref =
            CKQBlk::addBlockRefFromrec(block, {10, 20, 0}, 0, {1, 1, 1}, c.mirror1, c.mirror2, ObjectId());
        expectNear(positionOf(CKQBlkAtt::GetAllAttrib(ref)[0]), c.name);
        // Mirroring moves only the contents: the reference's own position stays at (10, 20) in
        // every case.
        expectNear(CKQBlk::GetBlockpt(ref), {10, 20, 0});
    }
}

TEST_F(CKQBlkInsertTest, PutsTheReferenceAndItsAttributesOnTheLayerGiven) {
    const ObjectId layer = addLayer("Equipment");
    const ObjectId ref = CKQBlk::addBlockRefFromrec(block, {}, 0, {1, 1, 1}, 0, 0, layer);
    ObjectPtr<Entity> open(ref, OpenMode::ForRead);
    EXPECT_EQ(open->layerId(), layer);
    open.close();
    for (ObjectId att : CKQBlkAtt::GetAllAttrib(ref)) {
        ObjectPtr<Entity> attribute(att, OpenMode::ForRead);
        EXPECT_EQ(attribute->layerId(), layer);
    }
}

TEST_F(CKQBlkInsertTest, NothingIsMadeWhenTheDefinitionOrModelSpaceDoesNotOpen) {
    // The first call passes a null id and the second a line's id instead of a definition. Neither
    // gives a reference.
    EXPECT_TRUE(CKQBlk::addBlockRefFromrec(ObjectId(), {}, 0, {1, 1, 1}, 0, 0, ObjectId()).isNull());
    EXPECT_TRUE(CKQBlk::addBlockRefFromrec(addLine(), {}, 0, {1, 1, 1}, 0, 0, ObjectId()).isNull());
    // With model space held open for read, the third call fails even though the definition is
    // valid.
    ObjectPtr<BlockTableRecord> busy(db.modelSpaceId(), OpenMode::ForRead);
    EXPECT_TRUE(CKQBlk::addBlockRefFromrec(block, {}, 0, {1, 1, 1}, 0, 0, ObjectId()).isNull());
    // The one entity is the line added above, so none of the failing calls left a reference
    // behind.
    EXPECT_EQ(busy->entityIds().size(), 1u);
}

TEST_F(CKQBlkInsertTest, InsertsFromTheWorkingDrawingOrElseTheFileAndSaysWhenNeitherHasTheBlock) {
    Database library;
    addBlock(library, "Lamp", {new Line({0, 0, 0}, {1, 0, 0})});
    const std::string path = save(library, "Lib.dwg");

    // EQ exists in the working drawing, so that definition is used rather than the file's. The
    // single scale 2 is applied on all three axes.
    const ObjectId eq = CKQBlk::InsertBlockRefm(path, "EQ", {5, 5, 0}, 0, 2, 0, 0);
    EXPECT_EQ(CKQBlk::GetBlkRecId(eq), block);
    ObjectPtr<BlockReference> open(eq, OpenMode::ForRead);
    EXPECT_EQ(open->scaleFactors(), (Scale3d{2, 2, 2}));
    open.close();
    // Lamp exists only in the file, so it is brought in from there. This variant takes a separate
    // scale for each axis.
    const ObjectId lamp = CKQBlk::InsertBlockRefmS(path, "Lamp", {}, 0, {1, 2, 3}, 0, 0);
    EXPECT_EQ(CKQBlk::GetBlockName(lamp), "Lamp");
    // Blocks that are found print nothing.
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");

    // A name found in neither drawing gives a null id and prints the not-found message.
    EXPECT_TRUE(CKQBlk::InsertBlockRefm(path, "None", {}, 0, 1, 0, 0).isNull());
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(), "没有找到对应的图块/n");
}

} // namespace
