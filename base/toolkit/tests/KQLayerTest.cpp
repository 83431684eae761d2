// KQLayer and KQLayerManger: the current layer, visibility and ids by exact name, creating layers,
// putting entities and block contents on layers, and the colours of all layers.

#include "toolkit/KQLayer.h"

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"
#include "toolkit/KQLayerManger.h"
#include "toolkit/KQT.h"

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;

class KQLayerTest : public testsupport::BlockDrawing {
protected:
    // Clears the command-line transcript after each test, so messages from one test are not seen
    // by the next.
    void TearDown() override { shared::CommandLine::instance().clear(); }

    std::string layerOf(ObjectId id) { return KQLayer::GetlayerName(id); }
    int colourOf(ObjectId layer) {
        return ObjectPtr<cad::LayerTableRecord>(layer, OpenMode::ForRead)->colorIndex();
    }
    void setLayer(ObjectId layer, bool off, bool frozen) {
        ObjectPtr<cad::LayerTableRecord> open(layer, OpenMode::ForWrite);
        open->setIsOff(off);
        open->setIsFrozen(frozen);
    }
    std::size_t layerCount() {
        return ObjectPtr<cad::LayerTable>(db.layerTableId(), OpenMode::ForRead)->recordIds().size();
    }
};

// Sets and reads the current layer; a null database gives a null id. isshow is false only for a
// layer switched off and named in exact case. A frozen layer, "off" in other case, an unknown name
// and a null database all read as shown. GetId also needs the exact case.
TEST_F(KQLayerTest, CurrentLayerVisibilityAndIdsByExactName) {
    const ObjectId wall = addLayer("WALL");
    const ObjectId off = addLayer("Off");
    const ObjectId frozen = addLayer("Frozen");
    setLayer(off, true, false);
    setLayer(frozen, false, true);
    KQLayer::SetClayer(wall, &db);
    EXPECT_EQ(KQLayer::GetClayer(&db), wall);
    EXPECT_TRUE(KQLayer::GetClayer(nullptr).isNull());

    EXPECT_TRUE(KQLayer::isshow("WALL", &db));
    EXPECT_FALSE(KQLayer::isshow("Off", &db));
    EXPECT_TRUE(KQLayer::isshow("off", &db));
    EXPECT_TRUE(KQLayer::isshow("Frozen", &db));
    EXPECT_TRUE(KQLayer::isshow("Nowhere", &db));
    EXPECT_TRUE(KQLayer::isshow("Off", nullptr));

    EXPECT_EQ(KQLayer::GetId("WALL", &db), wall);
    EXPECT_TRUE(KQLayer::GetId("wall", &db).isNull());
    EXPECT_TRUE(KQLayer::GetId("WALL", nullptr).isNull());
}

// A new layer is made with the given colour and the call returns 1. "wall" finds WALL, also
// returns 1, and keeps its colour 5 instead of 1, with nothing printed. A refused name returns 0,
// leaves the id null and prints one line. With no working database the call returns 0.
TEST_F(KQLayerTest, AddsLayersWithTheirColourAndSaysWhenANameIsRefused) {
    ObjectId id;
    EXPECT_EQ(KQLayer::AddLayer("弱电", id, 3), 1);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(colourOf(id), 3);
    // An existing layer is found by the table's look-up, whatever its case, and left as it is.
    ObjectId again;
    EXPECT_EQ(KQLayer::AddLayer("WALL", 5), 1);
    EXPECT_EQ(KQLayer::AddLayer("wall", again, 1), 1);
    EXPECT_EQ(colourOf(again), 5);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");

    ObjectId refused;
    EXPECT_EQ(KQLayer::AddLayer("A<B", refused, 1), 0);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "创建<A<B>图层失败,请检查图层的命名规则\n");

    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    EXPECT_EQ(KQLayer::AddLayer("Later", 1), 0);
}

// Putting an entity on a missing layer creates that layer with colour 0, and only once: the second
// entity adds no layer. An empty array, a null layer id and a refused name each return 0 and leave
// a on its layer.
TEST_F(KQLayerTest, PutsEntitiesOnALayerCreatingItWithColourZero) {
    const ObjectId a = addLine(), b = addLine();
    const std::size_t layers = layerCount();
    EXPECT_EQ(KQLayer::SetEntLayer(a, std::string("KQ编号线")), 1);
    EXPECT_EQ(layerOf(a), "KQ编号线");
    EXPECT_EQ(colourOf(KQLayer::GetId("KQ编号线", &db)), 0);
    EXPECT_EQ(KQLayer::SetEntLayer(b, std::string("KQ编号线")), 1);
    EXPECT_EQ(layerCount(), layers + 1);

    EXPECT_EQ(KQLayer::SetEntLayer(ObjectIdArray{}, KQLayer::GetId("0", &db)), 0);
    EXPECT_EQ(KQLayer::SetEntLayer(a, ObjectId()), 0);
    EXPECT_EQ(KQLayer::SetEntLayer(a, std::string("bad|name")), 0);
    EXPECT_EQ(layerOf(a), "KQ编号线");

    // The first entity that does not open for write stops the walk; those before it stay moved.
    const ObjectId c = addLine();
    KQLayer::SetEntLayer(c, std::string("KQ编号线"));
    lockEntitysLayer(b);
    EXPECT_EQ(KQLayer::SetEntLayer(ObjectIdArray{a, b, c}, std::string("0")), 0);
    EXPECT_EQ(layerOf(a), "0");
    EXPECT_EQ(layerOf(c), "KQ编号线");
    EXPECT_EQ(layerOf(ObjectId()), "");
}

// Only model-space entities on the exact layer name are listed. The erased c and the line inside
// block B are left out. A null name or a null database gives an empty list.
TEST_F(KQLayerTest, EntitiesOfALayerInModelSpace) {
    const ObjectId wall = addLayer("WALL");
    const ObjectId a = addLine(), b = addLine(), c = addLine();
    KQLayer::SetEntLayer(ObjectIdArray{a, c}, wall);
    KQT::DelObj(c);
    addBlock("B", {new cad::Line});
    EXPECT_EQ(KQLayer::GetEntByLayer("WALL", &db), ObjectIdArray{a});
    EXPECT_EQ(KQLayer::GetEntByLayer("0", &db), ObjectIdArray{b});
    EXPECT_TRUE(KQLayer::GetEntByLayer("wall", &db).empty());
    EXPECT_TRUE(KQLayer::GetEntByLayer(nullptr, &db).empty());
    EXPECT_TRUE(KQLayer::GetEntByLayer("WALL", nullptr).empty());
}

// A null layer id means the reference's own layer, "Equipment". The attribute and the entities of
// the definition move to it, and so do the entities of the nested Inner definition. The nested
// reference itself stays on "0", and so does the second reference to Outer.
TEST_F(KQLayerTest, BlockContentsGoToTheReferencesLayerNestedDefinitionsIncluded) {
    const ObjectId inner = addBlock("Inner", {new cad::Line});
    const ObjectId outer = addBlock("Outer", {new cad::Line, new cad::BlockReference({}, inner)});
    const ObjectId ref = addReference(outer, {});
    const ObjectId attribute = addAttribute(ref, "NO", "1");
    const ObjectId other = addReference(outer, {5, 5, 0});
    KQLayer::SetEntLayer(ref, std::string("Equipment"));

    EXPECT_EQ(KQLayer::SetblkEntLayer(ref, ObjectId()), 1);
    EXPECT_EQ(layerOf(attribute), "Equipment");
    const ObjectIdArray outerEntities = entitiesOf(outer);
    EXPECT_EQ(layerOf(outerEntities[0]), "Equipment");
    // A nested reference keeps its own layer; what it shows moves.
    EXPECT_EQ(layerOf(outerEntities[1]), "0");
    EXPECT_EQ(layerOf(entitiesOf(inner).front()), "Equipment");
    EXPECT_EQ(layerOf(other), "0");
    EXPECT_EQ(layerOf(ref), "Equipment");

    EXPECT_EQ(KQLayer::SetblkEntLayer(ObjectId(), ObjectId()), 0);
    // A plain line given with a layer still returns 1.
    EXPECT_EQ(KQLayer::SetblkEntLayer(addLine(), KQLayer::GetId("0", &db)), 1);
}

// A block that holds a reference to itself would be walked without end; it is walked once.
TEST_F(KQLayerTest, ABlockHoldingAReferenceToItselfIsWalkedOnce) {
    // Appends to the block a reference to the block itself. The call still returns 1 and moves the
    // block's line.
    const ObjectId self = addBlock("Self", {new cad::Line});
    {
        ObjectPtr<cad::BlockTableRecord> open(self, OpenMode::ForWrite);
        auto* inside = new cad::BlockReference({1, 0, 0}, self);
        ASSERT_EQ(open->appendEntity(inside), cad::Status::Ok);
        inside->close();
    }
    const ObjectId wall = addLayer("WALL");
    EXPECT_EQ(KQLayer::SetblkEntLayer(addReference(self, {}), wall), 1);
    EXPECT_EQ(layerOf(entitiesOf(self).front()), "WALL");
}

// GetAllLayerdata replaces the list, so the stale entry is gone, and returns 3 layers in table
// order, with a new layer's colour at 7. A null database returns -1 and empties the list.
// SetLayerCO matches names exactly: WALL ends on 2, the first of its two entries, "door" misses
// Door, and "Missing" is skipped.
TEST_F(KQLayerTest, ColoursOfAllLayersReadAndWrittenByExactName) {
    const ObjectId wall = addLayer("WALL");
    addLayer("Door");
    std::vector<layerdata> list{{1, "stale"}};
    EXPECT_EQ(KQLayer::GetAllLayerdata(list, &db), 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "0");
    EXPECT_EQ(list[1].name, "WALL");
    EXPECT_EQ(list[1].colour, 7);
    EXPECT_EQ(KQLayer::GetAllLayerdata(list, nullptr), -1);
    EXPECT_TRUE(list.empty());

    std::vector<layerdata> colours{{2, "WALL"}, {4, "WALL"}, {5, "door"}, {6, "Missing"}};
    KQLayer::SetLayerCO(colours, &db);
    EXPECT_EQ(colourOf(wall), 2);
    EXPECT_EQ(colourOf(KQLayer::GetId("Door", &db)), 7);

    // GetAllLayerName appends and returns the new size: 1 + 3 = 4, and then 4 + 3 = 7.
    cad::StringArray names{"first"};
    EXPECT_EQ(KQLayer::GetAllLayerName(names, &db), 4);
    EXPECT_EQ(KQLayer::GetAllLayerName(names, &db), 7);
    EXPECT_EQ(names, (cad::StringArray{"first", "0", "WALL", "Door", "0", "WALL", "Door"}));
    EXPECT_EQ(layerdata().colour, 7);
}

// Whatever layer name is asked for, the manager answers "0", or a null id when there is no
// database. A default KQLAYER_INF describes layer "0" with colour 7, Continuous linetype, line
// weight -3 and plottable set.
TEST_F(KQLayerTest, TheLayerManagerAlwaysAnswersLayerZero) {
    addLayer("WALL");
    EXPECT_EQ(KQLayerManger::GetName("WALL", 1, &db), "0");
    EXPECT_EQ(KQLayerManger::GetId("WALL", 1, &db), KQLayer::GetId("0", &db));
    EXPECT_TRUE(KQLayerManger::GetId("WALL", 1, nullptr).isNull());
    const KQLAYER_INF info;
    EXPECT_EQ(info.name, "0");
    EXPECT_EQ(info.colour, 7);
    EXPECT_EQ(info.linetype, "Continuous");
    EXPECT_EQ(info.lineWeight, -3);
    EXPECT_EQ(info.plottable, 1);
}

} // namespace
