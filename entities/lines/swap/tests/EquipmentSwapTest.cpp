// Equipment references swapped for plain references of their blocks and built again from them, and
// the older leader and equipment reference turned into the current classes.

#include "EquipRefFixture.h"

#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/swap/EquipmentSwap.h"
#include "entities/lines/swap/OldClassUpgrades.h"
#include "entities/trays/equipref/FCRef.h"
#include "entities/trays/equipref/FCRefInfo.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using namespace pardel;

// The first text of the object's configuration record, or "" when it has none.
std::string configuration(cad::ObjectId id) {
    cad::ResBufPtr record(KQT::ReadXRecord(id, "APP_KQDATA"));
    // Group code 1000 is a string item, so only a record whose first item is a text gives a value.
    return record && record->restype == 1000 ? record->resval.rstring : "";
}

bool erased(cad::ObjectId id) {
    // Erased objects are opened too; an id that does not open counts as not erased.
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead, true);
    return object && object->isErased();
}

// Placed holds everything a swap of a reference must keep; the defaulted operator== compares every
// field.
struct Placed {
    cad::ObjectId owner, block;
    std::string layer;
    geom::Point3d position;
    double rotation;
    cad::Scale3d scale;
    bool operator==(const Placed&) const = default;
};

template <class T> Placed placedOf(cad::ObjectId id) {
    ObjectPtr<T> entity(id, OpenMode::ForRead);
    // The expectation marks the test failed, but a default Placed is still returned, so the
    // comparisons that follow fail instead of crashing.
    EXPECT_TRUE(entity);
    if (!entity)
        return {};
    return {entity->ownerId(),  entity->blockTableRecord(), entity->layer(),
            entity->position(), entity->rotation(),         entity->scaleFactors()};
}

class EquipmentSwapTest : public testsupport::EquipRefDrawing {
protected:
    // Every test has the named block "BOX" to place equipment of.
    EquipmentSwapTest() { addBox("BOX"); }

    cad::ObjectId space(const char* name) {
        ObjectPtr<cad::BlockTable> table(db.blockTableId(), OpenMode::ForRead);
        cad::ObjectId id;
        table->getAt(name, id);
        return id;
    }
    cad::ObjectId box() {
        cad::ObjectId id;
        ObjectPtr<cad::BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("BOX", id);
        return id;
    }
    // Puts the entity in the space on layer "EQ" with foreign data and a configuration record.
    cad::ObjectId appendDressed(cad::Entity* entity, const char* spaceName = cad::kModelSpace) {
        cad::ObjectId id;
        {
            ObjectPtr<cad::BlockTableRecord> owner(space(spaceName), OpenMode::ForWrite);
            // The layer is the fixture's "EQ" layer, set while the entity is still open.
            EXPECT_EQ(owner->appendEntity(entity, id), cad::Status::Ok);
            entity->setLayer(layer);
            entity->close();
        }
        // The foreign "APPX" data and the configuration record let the tests check that both
        // survive each conversion.
        EXPECT_EQ(CXData::SetXData(id, "APPX", "foreign"), cad::Status::Ok);
        cad::ResBufPtr record(cad::buildRbChain({{1000, std::string("BSYJC;BBNAME;")}}));
        EXPECT_TRUE(KQT::WriteXRecord(record.get(), id, "APP_KQDATA"));
        return id;
    }
    cad::ObjectId addEquipment(const char* spaceName = cad::kModelSpace) {
        // Position, rotation and scales all differ from their defaults, so any field lost on the
        // way shows.
        return appendDressed(FCRefInfo::newEquipmentReference(box(), {10, 20, 0}, 0.5, {2, 3, 1}), spaceName);
    }

    // Member initialisers run before the constructor body, so the layer exists before the box is
    // added.
    cad::ObjectId layer = testsupport::addLayer(db, {"EQ"});
};

TEST_F(EquipmentSwapTest, SwapsForAPlainReferenceOfItsBlockAndComesBackInItsSpace) {
    // Both spaces are tried, so the reference and the restored entity must land back in the
    // entity's own space.
    for (const char* spaceName : {cad::kModelSpace, cad::kPaperSpace}) {
        SCOPED_TRACE(spaceName);
        const cad::ObjectId id = addEquipment(spaceName);
        const Placed before = placedOf<FNCRef>(id);
        // The link points are taken before the swap, to show the restored entity gets the same
        // ones back.
        const cad::Point3dArray links = ObjectPtr<FNCRef>(id, OpenMode::ForRead)->getLinkPoint();

        const cad::ObjectId reference = SwapOutEquipment(id);
        ASSERT_FALSE(reference.isNull());
        EXPECT_TRUE(erased(id));
        EXPECT_EQ(placedOf<cad::BlockReference>(reference), before);
        EXPECT_EQ(CXData::GetXData(reference, kEquipmentMark), "1");
        EXPECT_EQ(CXData::GetXData(reference, "APPX"), "foreign");
        EXPECT_EQ(configuration(reference), "BSYJC;BBNAME;");

        const cad::ObjectId back = RestoreEquipment(reference);
        ASSERT_FALSE(back.isNull());
        EXPECT_TRUE(erased(reference));
        EXPECT_EQ(placedOf<FNCRef>(back), before);
        EXPECT_EQ(ObjectPtr<FNCRef>(back, OpenMode::ForRead)->getLinkPoint(), links);
        // The restored entity no longer carries the mark, while the foreign data and the record
        // stay.
        EXPECT_EQ(CXData::IsXData(back, kEquipmentMark), 0);
        EXPECT_EQ(CXData::GetXData(back, "APPX"), "foreign");
        EXPECT_EQ(configuration(back), "BSYJC;BBNAME;");
        // Only anonymous blocks are swept; the named block the reference used survives its
        // erasure.
        EXPECT_FALSE(erased(box())) << "the named block stays";
    }
}

TEST_F(EquipmentSwapTest, AnEntityWhoseDataCannotBeCarriedWholeStaysItself) {
    const cad::ObjectId id = addEquipment();
    // Foreign data filling the host's limit: the mark cannot be added to the copy.
    cad::StringArray big{""};
    // The data grows one character at a time, and a new item starts whenever the last one holds
    // 250 characters. This goes on until the host refuses; removing the last character then leaves
    // the data exactly at the limit.
    while (CXData::SetXData(id, "BIG", big) == cad::Status::Ok) {
        if (big.back().size() == 250)
            big.emplace_back();
        big.back() += 'x';
    }
    big.back().pop_back();
    ASSERT_EQ(CXData::SetXData(id, "BIG", big), cad::Status::Ok);
    // The swap gives up: the entity stays, and model space holds only it, so the reference made
    // for it was erased again.
    EXPECT_TRUE(SwapOutEquipment(id).isNull());
    EXPECT_FALSE(erased(id));
    EXPECT_EQ(
        ObjectPtr<cad::BlockTableRecord>(space(cad::kModelSpace), OpenMode::ForRead)->entityIds().size(), 1u);
}

TEST_F(EquipmentSwapTest, AReferenceWhoseBlockIsGoneStays) {
    // This reference names no block at all.
    auto* plain = new cad::BlockReference({0, 0, 0}, cad::ObjectId());
    const cad::ObjectId reference = appendDressed(plain);
    ASSERT_EQ(CXData::SetXData(reference, kEquipmentMark, "1"), cad::Status::Ok);
    // The restore refuses it, and the reference stays with its mark untouched.
    EXPECT_TRUE(RestoreEquipment(reference).isNull());
    EXPECT_FALSE(erased(reference));
    EXPECT_EQ(CXData::GetXData(reference, kEquipmentMark), "1");
}

TEST_F(EquipmentSwapTest, AnOlderLeaderBecomesALeaderWithItsPointsAndLook) {
    // Both classes must be registered to make the old leader and open the new one.
    FCLeader::rxInit();
    FNCLeader::rxInit();
    // The leader gets a non-continuous linetype, so a lost linetype shows.
    const cad::ObjectId dashed = testsupport::addLinetype(db, "DASHED", {5, -2});
    auto* old = new FCLeader;
    old->addVertexAt(0, {3, 4});
    old->addVertexAt(1, {30, 40});
    // The data points match the vertices, and the new leader is placed at the first of them.
    old->data().firstPoint = {3, 4, 0};
    old->data().secondPoint = {30, 40, 0};
    old->data().lines = {{"A"}, {"B"}};
    old->setColorIndex(3);
    old->setLinetype(dashed);
    old->setLinetypeScale(2);
    // It goes into paper space to show the new leader is made in the old one's space.
    const cad::ObjectId id = appendDressed(old, cad::kPaperSpace);

    const cad::ObjectId made = UpgradeOldLeader(id);
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(erased(id));
    ObjectPtr<FNCLeader> leader(made, OpenMode::ForRead);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->data().firstPoint, (geom::Point3d{3, 4, 0}));
    EXPECT_EQ(leader->data().secondPoint, (geom::Point3d{30, 40, 0}));
    ASSERT_EQ(leader->data().lines.size(), 2u);
    EXPECT_EQ(leader->colorIndex(), 3);
    // The linetype is compared by name, DASHED rather than its id.
    EXPECT_EQ(leader->linetype(), "DASHED");
    EXPECT_DOUBLE_EQ(leader->linetypeScale(), 2);
    EXPECT_EQ(leader->layer(), "EQ");
    EXPECT_EQ(leader->ownerId(), space(cad::kPaperSpace));
}

TEST_F(EquipmentSwapTest, AnOlderEquipmentReferenceReadAsAPlaceholderBecomesAnEquipmentReference) {
    FCRef::rxInit();
    auto* old = new FCRef;
    old->setBlockTableRecord(box());
    old->setPosition({10, 20, 0});
    old->setRotation(0.5);
    old->setScaleFactors({2, 3, 1});
    const cad::ObjectId id = appendDressed(old);
    // The class is not registered where such drawings are opened: its entities read as placeholders.
    ASSERT_EQ(cad::keepAsPlaceholder(id), cad::Status::Ok);
    FCRef::rxUninit();
    ASSERT_TRUE(ObjectPtr<cad::PlaceholderEntity>(id, OpenMode::ForRead));

    const cad::ObjectId made = UpgradeOldReference(id);
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(erased(id));
    EXPECT_EQ(placedOf<FNCRef>(made),
              (Placed{space(cad::kModelSpace), box(), "EQ", {10, 20, 0}, 0.5, {2, 3, 1}}));
    EXPECT_EQ(ObjectPtr<FNCRef>(made, OpenMode::ForRead)->getLinkPoint().size(), 9u);
    EXPECT_EQ(CXData::GetXData(made, "APPX"), "foreign");
    // Unlike the restore, the upgrade leaves the equipment mark "1" on the new reference.
    EXPECT_EQ(CXData::GetXData(made, kEquipmentMark), "1");
    EXPECT_EQ(configuration(made), "BSYJC;BBNAME;");
}

TEST_F(EquipmentSwapTest, AnOlderEquipmentReferenceWhoseBlockIsMissingStays) {
    FCRef::rxInit();
    auto* old = new FCRef;
    old->setBlockTableRecord(addBox("GONE"));
    const cad::ObjectId id = appendDressed(old);
    ASSERT_EQ(cad::keepAsPlaceholder(id), cad::Status::Ok);
    FCRef::rxUninit();
    {
        cad::ObjectId gone;
        ObjectPtr<cad::BlockTable>(db.blockTableId(), OpenMode::ForRead)->getAt("GONE", gone);
        ObjectPtr<cad::BlockTableRecord>(gone, OpenMode::ForWrite)->erase();
    }
    // The upgrade returns null and the placeholder is not erased.
    EXPECT_TRUE(UpgradeOldReference(id).isNull());
    EXPECT_FALSE(erased(id));
}

} // namespace
