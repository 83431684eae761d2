// Cloning: copies, deep clones and wblock clones file each object once and remap its ids through
// the id map; extended data and extension dictionaries go along; blocks come in from side drawings
// and go out as drawings.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

// An entity that counts how often it is filed and points at another object.
class Linked : public cad::Entity {
    // Counts filing in and out on class-wide counters shared by every Linked; SetUp and each loop
    // pass reset them, so a count of 1 means the clone filed this object exactly once.
    CAD_RX_DECLARE(Linked)
public:
    static inline int filedOut = 0;
    static inline int filedIn = 0;
    // Filed as a hard pointer. A deep clone remaps it only when the circle is cloned too, and a
    // wblock clone into another drawing leaves it null.
    cad::ObjectId partner;
    std::string tag;

    // dwgInFields reads base fields, partner, then tag, in the same order they are written here;
    // any change to one side must be matched on the other or the fields are misread.
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        ++filedOut;
        Entity::dwgOutFields(filer);
        filer.writeId(partner, cad::IdKind::HardPointer);
        filer.writeString(tag);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        ++filedIn;
        Entity::dwgInFields(filer);
        filer.readId(partner);
        filer.readString(tag);
        return filer.status();
    }
};
CAD_RX_DEFINE(Linked, cad::Entity, "KQLINKED")

namespace {

using namespace cad;
using namespace testsupport;

// Builds the source drawing: layer EQUIP with color 1, a circle of radius 4, and a Linked on EQUIP
// pointing at the circle, tagged "A", with extended data and an extension dictionary holding one
// Xrecord.
class CloningTest : public ::testing::Test {
protected:
    void SetUp() override {
        Linked::rxInit();
        // Adds the application named by the extended data's 1001 group to the source drawing
        // before the data is set.
        addRegApp(source, "KQXTYPE");
        ObjectId layer = addLayer(source, {.name = "EQUIP", .color = 1});
        auto* circle = new Circle;
        circle->setRadius(4);
        circleId = addEntity(source, circle);
        auto* linked = new Linked;
        linked->setLayer(layer);
        linked->tag = "A";
        linkedId = addEntity(source, linked);
        ObjectPtr<Linked> opened(linkedId, OpenMode::ForWrite);
        opened->partner = circleId;
        // The chain is the application name (1001) followed by one string (1000) "100";
        // expectCarried reads the string from the second node.
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQXTYPE")}, {1000, std::string("100")}}));
        opened->setXData(xdata.get());
        opened->createExtensionDictionary();
        ObjectPtr<Dictionary> extension(opened->extensionDictionary(), OpenMode::ForWrite);
        auto* record = new Xrecord;
        ResBufPtr data(buildRbChain({{1, std::string("SOCKET")}}));
        record->setFromRbChain(data.get());
        ObjectId recordId;
        extension->setAt("APP_KQDATA", record, recordId);
        // The record is still open after setAt files it into the dictionary, so it is closed here.
        record->close();
        // Zeroed after setup so only the filing done by a test's own clone is counted.
        Linked::filedOut = Linked::filedIn = 0;
    }

    // Checks that `clone` carries the source's tag, extended data and a copy of its record.
    static void expectCarried(ObjectId clone) {
        ObjectPtr<Linked> linked(clone, OpenMode::ForRead);
        ASSERT_TRUE(linked);
        EXPECT_EQ(linked->tag, "A");
        ResBufPtr xdata(linked->xData("KQXTYPE"));
        ASSERT_TRUE(xdata && xdata->rbnext);
        EXPECT_STREQ(xdata->rbnext->resval.rstring, "100");
        ObjectPtr<Dictionary> extension(linked->extensionDictionary(), OpenMode::ForRead);
        ASSERT_TRUE(extension);
        ObjectId recordId;
        ASSERT_EQ(extension->getAt("APP_KQDATA", recordId), Status::Ok);
        // The record must belong to the clone's database, which shows the extension dictionary and
        // its record were cloned rather than shared.
        EXPECT_EQ(recordId.database(), clone.database());
        ResBufPtr data(ObjectPtr<Xrecord>(recordId, OpenMode::ForRead)->rbChain());
        EXPECT_STREQ(data->resval.rstring, "SOCKET");
    }

    Database source;
    ObjectId circleId;
    ObjectId linkedId;
};

TEST_F(CloningTest, ACopyFilesOnceAndKeepsItsReferences) {
    // cloneEntity files the object out and in once. With no id map, the copy's partner is still
    // the source circle's id.
    Entity* copy = ObjectPtr<Linked>(linkedId, OpenMode::ForRead)->cloneEntity();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Linked::filedOut, 1);
    EXPECT_EQ(Linked::filedIn, 1);
    EXPECT_EQ(static_cast<Linked*>(copy)->partner, circleId);
    delete copy;
}

TEST_F(CloningTest, ADeepCloneFilesOnceAndRemapsIdsItCloned) {
    for (bool withPartner : {false, true}) {
        SCOPED_TRACE(withPartner ? "partner cloned too" : "partner left");
        Linked::filedOut = Linked::filedIn = 0;
        // Each pass clones into its own new block, so the entity count below is that pass's alone.
        ObjectId target = addBlock(source, withPartner ? "WITH" : "WITHOUT", {});
        std::vector<ObjectId> ids{linkedId};
        if (withPartner)
            ids.push_back(circleId);
        IdMapping map;
        ASSERT_EQ(Database::deepCloneObjects(ids, target, map), Status::Ok);
        EXPECT_EQ(Linked::filedOut, 1);
        EXPECT_EQ(Linked::filedIn, 1);
        IdPair pair;
        ASSERT_TRUE(map.compute(linkedId, pair));
        EXPECT_TRUE(pair.isCloned && pair.isPrimary);
        EXPECT_NE(pair.value, linkedId);
        IdPair circlePair;
        // If the circle was cloned, the partner should be its clone; otherwise the reference stays
        // on the original circle.
        ObjectId expectedPartner = map.compute(circleId, circlePair) ? circlePair.value : circleId;
        EXPECT_EQ(ObjectPtr<Linked>(pair.value, OpenMode::ForRead)->partner, expectedPartner);
        // The map holds the circle exactly when it was among the ids cloned.
        EXPECT_EQ(withPartner, expectedPartner != circleId);
        expectCarried(pair.value);
        ObjectPtr<BlockTableRecord> block(target, OpenMode::ForRead);
        // The target block holds one entity per id cloned: 1 without the partner, 2 with it.
        EXPECT_EQ(block->entityIds().size(), ids.size());
        EXPECT_EQ(ObjectPtr<Linked>(pair.value, OpenMode::ForRead)->ownerId(), target);
    }
}

TEST_F(CloningTest, AWblockCloneBringsNamedRecordsByNameAndKeepsTheTargetsOwn) {
    Database target;
    addLayer(target, {.name = "EQUIP", .color = 5}); // the target's own layer of that name stays as it is
    IdMapping map;
    ASSERT_EQ(Database::wblockCloneObjects({linkedId}, target.modelSpaceId(), map), Status::Ok);
    EXPECT_EQ(Linked::filedOut, 1);
    EXPECT_EQ(Linked::filedIn, 1);
    IdPair pair;
    ASSERT_TRUE(map.compute(linkedId, pair));
    ObjectPtr<Linked> clone(pair.value, OpenMode::ForRead);
    EXPECT_EQ(clone->database(), &target);
    EXPECT_TRUE(clone->partner.isNull()); // the circle stayed behind in the other drawing
    // The layer is matched by name to the target's own EQUIP (color 5), not the source's (color
    // 1).
    ObjectPtr<LayerTableRecord> layer(clone->layerId(), OpenMode::ForRead);
    EXPECT_EQ(layer->getName(), "EQUIP");
    EXPECT_EQ(layer->colorIndex(), 5);
    EXPECT_EQ(layer->database(), &target);
    // Closed before expectCarried opens the same id again.
    clone.close();
    expectCarried(pair.value);
}

// When the target has no EQUIP layer, the layer is copied with the source's color 1 and its
// linetype is resolved to a record in the target.
TEST_F(CloningTest, AWblockCloneCopiesMissingLayersAndTheirLinetypes) {
    Database target;
    IdMapping map;
    ASSERT_EQ(Database::wblockCloneObjects({linkedId}, target.modelSpaceId(), map), Status::Ok);
    ObjectId layerId;
    ASSERT_EQ(ObjectPtr<LayerTable>(target.layerTableId(), OpenMode::ForRead)->getAt("EQUIP", layerId),
              Status::Ok);
    ObjectPtr<LayerTableRecord> layer(layerId, OpenMode::ForRead);
    EXPECT_EQ(layer->colorIndex(), 1);
    EXPECT_EQ(layer->linetypeObjectId().database(), &target);
}

TEST(BlockTransfer, BlocksWithAttributesComeInFromASideDrawingAndGoOutAsADrawing) {
    const testsupport::TempFolder folder;
    // The side drawing: a block SOCKET (circle) and, in model space, a reference to it with an
    // attribute, and a line.
    Database side;
    ObjectId socket = addBlock(side, "SOCKET", {});
    auto* outline = new Circle;
    outline->setRadius(2);
    addEntity(side, outline, socket);
    auto* reference = new BlockReference;
    reference->setBlockTableRecord(socket);
    reference->setPosition({10, 0, 0});
    ObjectId referenceId = addEntity(side, reference);
    {
        ObjectPtr<BlockReference> ref(referenceId, OpenMode::ForWrite);
        auto* attribute = new AttributeReference;
        attribute->setTag("NO");
        attribute->setTextString("A-01");
        ObjectId attributeId;
        ASSERT_EQ(ref->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
    }
    addEntity(side, new Line);

    // Inserted as a block of the working drawing: it holds copies, the nested block comes along.
    Database drawing;
    ObjectId inserted;
    // Inserting by block name makes block PANEL from the side drawing's model space: the reference
    // and the line, with SOCKET copied into this drawing as well.
    ASSERT_EQ(drawing.insert(inserted, "PANEL", &side), Status::Ok);
    std::vector<ObjectId> members = ObjectPtr<BlockTableRecord>(inserted, OpenMode::ForRead)->entityIds();
    ASSERT_EQ(members.size(), 2u);
    // The reference was added to the side drawing before the line, and the test relies on it
    // coming first.
    ObjectPtr<BlockReference> copied(members[0], OpenMode::ForRead);
    ASSERT_TRUE(copied);
    ObjectPtr<BlockTableRecord> nested(copied->blockTableRecord(), OpenMode::ForRead);
    EXPECT_EQ(nested->getName(), "SOCKET");
    EXPECT_EQ(nested->database(), &drawing);
    EXPECT_EQ(nested->entityIds().size(), 1u);
    ASSERT_EQ(copied->attributeIds().size(), 1u);
    EXPECT_EQ(ObjectPtr<AttributeReference>(copied->attributeIds()[0], OpenMode::ForRead)->textString(),
              "A-01");
    copied.close();
    nested.close();

    // The side drawing is untouched; inserting again redefines the block.
    EXPECT_EQ(ObjectPtr<BlockTableRecord>(side.modelSpaceId(), OpenMode::ForRead)->entityIds().size(), 2u);
    ObjectId again;
    ASSERT_EQ(drawing.insert(again, "PANEL", &side), Status::Ok);
    // Inserting under an existing name redefines that block: the id is the same and there are
    // still 2 entities, not 4.
    EXPECT_EQ(again, inserted);
    EXPECT_EQ(ObjectPtr<BlockTableRecord>(again, OpenMode::ForRead)->entityIds().size(), 2u);

    // One named block copied under another name.
    ObjectId renamed;
    // This form copies only the named block from the side drawing under a new name; a name the
    // side drawing lacks gives KeyNotFound.
    ASSERT_EQ(drawing.insert(renamed, "SOCKET", "SOCKET2", &side), Status::Ok);
    EXPECT_EQ(ObjectPtr<BlockTableRecord>(renamed, OpenMode::ForRead)->getName(), "SOCKET2");
    ObjectId missing;
    EXPECT_EQ(drawing.insert(missing, "NONE", "X", &side), Status::KeyNotFound);

    // A block's base point goes out with it as the drawing's base point and comes back in.
    {
        ObjectPtr<BlockTableRecord>(renamed, OpenMode::ForWrite)->setOrigin({5, 6, 0});
        Database* based = nullptr;
        // wblock hands back a database the caller owns, adopted by ownedBased; its insertion base
        // is the block's origin (5, 6, 0).
        ASSERT_EQ(drawing.wblock(based, renamed), Status::Ok);
        std::unique_ptr<Database> ownedBased(based);
        EXPECT_EQ(based->insbase(), (geom::Point3d{5, 6, 0}));
        ObjectId back;
        ASSERT_EQ(drawing.insert(back, "BASED", based), Status::Ok);
        EXPECT_EQ(ObjectPtr<BlockTableRecord>(back, OpenMode::ForRead)->origin(), (geom::Point3d{5, 6, 0}));
    }

    // Written out as a drawing file, the block's entities are that drawing's model space.
    Database* out = nullptr;
    ASSERT_EQ(drawing.wblock(out, inserted), Status::Ok);
    std::unique_ptr<Database> owned(out);
    ASSERT_EQ(out->saveAs(folder / "panel.dwg"), Status::Ok);
    // Saving again to the same path after changing the insertion base shows the later save
    // overwrites the file and carries the new base (1, 2, 3) through the read.
    out->setInsbase({1, 2, 3});
    ASSERT_EQ(out->saveAs(folder / "panel.dwg"), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(folder / "panel.dwg"), Status::Ok);
    EXPECT_EQ(read.insbase(), (geom::Point3d{1, 2, 3}));
    std::vector<ObjectId> written =
        ObjectPtr<BlockTableRecord>(read.modelSpaceId(), OpenMode::ForRead)->entityIds();
    ASSERT_EQ(written.size(), 2u);
    ObjectPtr<BlockReference> writtenRef(written[0], OpenMode::ForRead);
    ASSERT_TRUE(writtenRef);
    // The nested SOCKET block went out with the reference, so the read reference still resolves to
    // it by name.
    EXPECT_EQ(ObjectPtr<BlockTableRecord>(writtenRef->blockTableRecord(), OpenMode::ForRead)->getName(),
              "SOCKET");
}

} // namespace
