// The line classes swapped for marked block references and built again from them.

#include "entities/lines/connections/tests/ConnectionFixture.h"

#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/lines/swap/SwapSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"
#include "toolkit/KQTSaveData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using namespace pardel;

// Adds space lookup, a sample line, save-item capture and an erased check on top of the connection
// drawing.
class ConnectionLineSwapTest : public testsupport::ConnectionDrawing {
protected:
    // The status of getAt is ignored, so an unknown space name gives back the id as it was
    // default-constructed.
    cad::ObjectId space(const char* name) {
        ObjectPtr<cad::BlockTable> table(db.blockTableId(), OpenMode::ForRead);
        cad::ObjectId id;
        table->getAt(name, id);
        return id;
    }
    // A bent connection line on layer "CONN" in the space, with foreign extended data.
    cad::ObjectId addLine(const char* spaceName = cad::kModelSpace) {
        // The points (10,10), (60,10) and (60,40) make two straight pieces joined by one bend,
        // which is why the swapped block later holds three entities.
        std::unique_ptr<KQGPLine> made = line({{10, 10}, {60, 10}, {60, 40}});
        made->put_isD(true);
        made->put_dLength(5);
        ObjectPtr<cad::BlockTableRecord> owner(space(spaceName), OpenMode::ForWrite);
        cad::ObjectId id;
        EXPECT_EQ(owner->appendEntity(made.get(), id), cad::Status::Ok);
        // The layer is set only after appendEntity, once the entity belongs to the space.
        made->setLayer(layer);
        // release() comes before close() because the space now holds the entity; otherwise the
        // unique_ptr would delete it at scope exit.
        made.release()->close();
        // The foreign "APPX" data is written through the id once the entity is closed. The tests
        // then check that this data follows the line into the reference and back.
        EXPECT_EQ(CXData::SetXData(id, "APPX", "foreign"), cad::Status::Ok);
        return id;
    }
    // Serialises the entity through getsavestr and flattens it to strings. The tests use this list
    // as the fingerprint for "the same line" before a swap and after it.
    template <class T = KQGPLine> static cad::StringArray saveItems(cad::ObjectId id) {
        ObjectPtr<T> line(id, OpenMode::ForRead);
        KQTSaveData data;
        line->getsavestr(data);
        cad::StringArray items;
        data.data2strarr(items);
        return items;
    }
    static bool erased(cad::ObjectId id) {
        // The third argument lets an erased object still open, so isErased can be read. A pointer
        // that fails to open counts as not erased.
        ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead, true);
        return object && object->isErased();
    }

    // This member is initialised after the base fixture, so db already exists when the "CONN"
    // layer is added.
    cad::ObjectId layer = testsupport::addLayer(db, {"CONN"});
};

TEST_F(ConnectionLineSwapTest, SwapsForAMarkedReferenceAndComesBackInItsSpace) {
    // The same round trip runs in both model space and paper space. The reference and the rebuilt
    // line must both stay in the space the line came from.
    for (const char* spaceName : {cad::kModelSpace, cad::kPaperSpace}) {
        const cad::ObjectId id = addLine(spaceName);
        const cad::StringArray items = saveItems(id);
        const cad::ObjectId reference = SwapOutLine<KQGPLine>(id);
        ASSERT_FALSE(reference.isNull()) << spaceName;
        EXPECT_TRUE(erased(id));
        cad::ObjectId block;
        {
            ObjectPtr<cad::BlockReference> ref(reference, OpenMode::ForRead);
            EXPECT_EQ(ref->ownerId(), space(spaceName));
            EXPECT_EQ(ref->layer(), "CONN");
            EXPECT_EQ(ref->colorIndex(), cad::kColorByLayer);
            // The reference sits at the line's first point, (10,10,0), and the block's origin is
            // the same point.
            EXPECT_EQ(ref->position(), (geom::Point3d{10, 10, 0}));
            block = ref->blockTableRecord();
            ObjectPtr<cad::BlockTableRecord> record(block, OpenMode::ForRead);
            EXPECT_TRUE(record->isAnonymous());
            EXPECT_EQ(record->origin(), (geom::Point3d{10, 10, 0}));
            // Two pieces and the bend arc, drawn on the line's layer.
            ASSERT_EQ(record->entityIds().size(), 3u);
            for (cad::ObjectId piece : record->entityIds())
                EXPECT_EQ(ObjectPtr<cad::Entity>(piece, OpenMode::ForRead)->layer(), "CONN");
        }
        cad::StringArray mark;
        EXPECT_EQ(CXData::GetXData(reference, KQGPLine::family.swap.mark, mark), 1);
        // The reference's mark holds exactly the line's save items, and the foreign data is copied
        // across next to it.
        EXPECT_EQ(mark, items);
        EXPECT_EQ(CXData::GetXData(reference, "APPX"), "foreign");

        // The rebuilt line is a new object with a new id. It takes its items from the mark, keeps
        // the space, layer and foreign data, and drops the mark. The reference and its anonymous
        // block are erased.
        const cad::ObjectId back = RestoreLine<KQGPLine>(reference);
        ASSERT_FALSE(back.isNull());
        EXPECT_NE(back, id);
        EXPECT_EQ(saveItems(back), items);
        EXPECT_EQ(ObjectPtr<cad::Entity>(back, OpenMode::ForRead)->ownerId(), space(spaceName));
        EXPECT_EQ(ObjectPtr<cad::Entity>(back, OpenMode::ForRead)->layer(), "CONN");
        EXPECT_EQ(CXData::GetXData(back, "APPX"), "foreign");
        EXPECT_EQ(CXData::IsXData(back, KQGPLine::family.swap.mark), 0);
        EXPECT_TRUE(erased(reference));
        EXPECT_TRUE(erased(block)) << "no anonymous block is left per save";
    }
}

TEST_F(ConnectionLineSwapTest, AMovedReferenceBringsTheLineToTheMovedPlace) {
    const cad::ObjectId reference = SwapOutLine<KQGPLine>(addLine());
    // Moving the reference from (10,10) to (110,60) shifts it by (100,50). The first point goes to
    // (110,60), and the last point goes from (60,40) to (160,90).
    ObjectPtr<cad::BlockReference>(reference, OpenMode::ForWrite)->setPosition({110, 60, 0});
    const cad::ObjectId back = RestoreLine<KQGPLine>(reference);
    ObjectPtr<KQGPLine> line(back, OpenMode::ForRead);
    ASSERT_TRUE(line);
    geom::Point3d first, last;
    line->getPointAt(0, first);
    line->getPointAt(2, last);
    EXPECT_EQ(first, (geom::Point3d{110, 60, 0}));
    EXPECT_EQ(last, (geom::Point3d{160, 90, 0}));
}

// A block another reference still uses stays; under a sweep the blocks are looked at once it ends.
TEST_F(ConnectionLineSwapTest, AnAnonymousBlockGoesOnlyOnceNoReferenceUsesIt) {
    // The first pass restores the references one by one, and the second pass restores them under
    // an AnonymousBlockSweep.
    for (const bool swept : {false, true}) {
        SCOPED_TRACE(swept ? "under a sweep" : "one by one");
        const cad::ObjectId first = SwapOutLine<KQGPLine>(addLine());
        cad::ObjectId block;
        cad::StringArray mark;
        {
            ObjectPtr<cad::BlockReference> reference(first, OpenMode::ForRead);
            block = reference->blockTableRecord();
        }
        CXData::GetXData(first, KQGPLine::family.swap.mark, mark);
        // A second marked reference of the same block, as a copy made without the module.
        auto* copy = new cad::BlockReference({200, 0, 0}, block);
        const cad::ObjectId second = add(copy);
        ASSERT_EQ(CXData::SetXData(second, KQGPLine::family.swap.mark, mark), cad::Status::Ok);
        {
            // The optional lets the sweep exist only in the swept pass. Leaving the braces below
            // ends it.
            std::optional<AnonymousBlockSweep> sweep;
            if (swept)
                sweep.emplace();
            ASSERT_FALSE(RestoreLine<KQGPLine>(first).isNull());
            EXPECT_FALSE(erased(block)) << "the copy still uses it";
            ASSERT_FALSE(RestoreLine<KQGPLine>(second).isNull());
            // Without a sweep, restoring the last user erases the block at once. Under a sweep,
            // the block survives until the sweep ends.
            EXPECT_EQ(erased(block), !swept);
        }
        // In both passes, the block is gone once the braces close.
        EXPECT_TRUE(erased(block));
    }
}

TEST_F(ConnectionLineSwapTest, ALineWhoseMarkCannotBeWrittenWholeStaysItself) {
    const cad::ObjectId id = addLine();
    // Foreign data near the host's limit: the copy and the mark cannot both fit.
    EXPECT_EQ(CXData::SetXData(id, "BIG", cad::StringArray(64, std::string(250, 'x'))), cad::Status::Ok);
    const std::size_t blocks =
        ObjectPtr<cad::BlockTable>(db.blockTableId(), OpenMode::ForRead)->recordIds().size();
    // A refused swap returns a null id and leaves the line in place. It adds no block record, and
    // it leaves the line as the only entity in model space.
    EXPECT_TRUE(SwapOutLine<KQGPLine>(id).isNull());
    EXPECT_FALSE(erased(id));
    EXPECT_EQ(ObjectPtr<cad::BlockTable>(db.blockTableId(), OpenMode::ForRead)->recordIds().size(), blocks);
    EXPECT_EQ(
        ObjectPtr<cad::BlockTableRecord>(space(cad::kModelSpace), OpenMode::ForRead)->entityIds().size(), 1u);
}

TEST_F(ConnectionLineSwapTest, ABadMarkLeavesTheReferenceAlone) {
    // The three bad marks are a single item, a list with non-numeric and negative entries, and a
    // list holding an oversized number.
    for (const cad::StringArray& mark : {cad::StringArray{"1"}, cad::StringArray{"abc", "-1", "x"},
                                         cad::StringArray{"0", "1000000000", "2"}}) {
        const cad::ObjectId reference = SwapOutLine<KQGPLine>(addLine());
        ASSERT_EQ(CXData::SetXData(reference, KQGPLine::family.swap.mark, mark), cad::Status::Ok);
        // A refused restore returns null and leaves both the reference and its mark untouched.
        EXPECT_TRUE(RestoreLine<KQGPLine>(reference).isNull());
        EXPECT_FALSE(erased(reference));
        EXPECT_EQ(CXData::IsXData(reference, KQGPLine::family.swap.mark), 1);
    }
}

class LeaderSwapTest : public ConnectionLineSwapTest {
protected:
    // This runs in the constructor, so it comes before any leader the test makes.
    LeaderSwapTest() { FNCLeader::rxInit(); }

    // A leader on "CONN", colour 3, linetype "DASHED" at scale 2, with the given text lines.
    cad::ObjectId addLeader(std::vector<std::string> lines) {
        // The leader starts at (5,5,0), which is where its reference is later expected to sit.
        auto made = std::make_unique<FNCLeader>(geom::Point3d{5, 5, 0}, geom::Point3d{30, 40, 0});
        for (std::string& text : lines)
            made->data().lines.push_back({std::move(text)});
        cad::ObjectId id = add(made.release());
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
        entity->setLayer(layer);
        entity->setColorIndex(3);
        entity->setLinetype(dashed);
        entity->setLinetypeScale(2);
        return id;
    }
    // Checks the look that addLeader gives: colour 3, "DASHED" at scale 2, on "CONN".
    static void expectLook(cad::ObjectId id) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        EXPECT_EQ(entity->colorIndex(), 3);
        EXPECT_EQ(entity->linetype(), "DASHED");
        EXPECT_DOUBLE_EQ(entity->linetypeScale(), 2);
        EXPECT_EQ(entity->layer(), "CONN");
    }

    cad::ObjectId dashed = testsupport::addLinetype(db, "DASHED", {5, -2});
};

TEST_F(LeaderSwapTest, TheReferenceAndTheRebuiltLeaderKeepItsColourAndLinetype) {
    const cad::ObjectId id = addLeader({"A", "B"});
    const cad::StringArray items = saveItems<FNCLeader>(id);
    const cad::ObjectId reference = SwapOutLine<FNCLeader>(id);
    ASSERT_FALSE(reference.isNull());
    expectLook(reference);
    EXPECT_EQ(ObjectPtr<cad::BlockReference>(reference, OpenMode::ForRead)->position(),
              (geom::Point3d{5, 5, 0}));
    cad::StringArray mark;
    // A leader's mark is "KQLEADCOPY", and it holds the leader's save items unchanged.
    EXPECT_EQ(CXData::GetXData(reference, "KQLEADCOPY", mark), 1);
    EXPECT_EQ(mark, items);
    const cad::ObjectId back = RestoreLine<FNCLeader>(reference);
    ASSERT_FALSE(back.isNull());
    expectLook(back);
    EXPECT_EQ(saveItems<FNCLeader>(back), items);
}

TEST_F(LeaderSwapTest, ALeaderWithATextLineTooLongForAMarkIsSavedAsItself) {
    // A single text line of 300 characters cannot go into a mark. The swap is therefore refused
    // with a null id, and the leader stays as the one model-space entity.
    const cad::ObjectId id = addLeader({std::string(300, 'x')});
    EXPECT_TRUE(SwapOutLine<FNCLeader>(id).isNull());
    EXPECT_FALSE(erased(id));
    EXPECT_EQ(
        ObjectPtr<cad::BlockTableRecord>(space(cad::kModelSpace), OpenMode::ForRead)->entityIds().size(), 1u);
}

} // namespace
