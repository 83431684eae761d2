#include "entities/lines/swap/LayerUnlockScope.h"
#include "entities/lines/swap/MakeAnonymousBlock.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace pardel;
using testsupport::LayerFlags;
using testsupport::LayerSpec;

struct Flags {
    bool locked;
    bool frozen;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(cad::ObjectId layer) {
    cad::ObjectPtr<cad::LayerTableRecord> record(layer, cad::OpenMode::ForRead);
    return {record->isLocked(), record->isFrozen()};
}

class LayerUnlockScopeTest : public testsupport::WorkingDrawing {};

TEST_F(LayerUnlockScopeTest, UnlocksAndThawsEveryLayerThenGivesTheFlagsBack) {
    const struct {
        const char* name;
        Flags flags;
    } cases[] = {
        {"L00", {false, false}}, {"L10", {true, false}}, {"L01", {false, true}}, {"L11", {true, true}}};
    std::vector<cad::ObjectId> ids;
    for (const auto& c : cases)
        ids.push_back(testsupport::addLayer(
            db, LayerSpec{.name = c.name, .frozen = c.flags.frozen, .locked = c.flags.locked}));
    cad::ObjectId made;
    {
        LayerUnlockScope scope;
        for (cad::ObjectId id : ids)
            EXPECT_EQ(flagsOf(id), (Flags{false, false}));
        // A layer made inside the scope keeps the state it was given.
        made = testsupport::addLayer(db, LayerSpec{.name = "NEW", .frozen = true, .locked = true});
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(flagsOf(ids[i]), cases[i].flags) << cases[i].name;
    EXPECT_EQ(flagsOf(made), (Flags{true, true}));
}

// The layer of that name in the drawing; the test fails when there is none.
cad::ObjectId layerNamed(cad::Database& drawing, const std::string& name) {
    cad::ObjectPtr<cad::LayerTable> table(drawing.layerTableId(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    EXPECT_EQ(table->getAt(name, id), cad::Status::Ok) << name;
    return id;
}

void change(cad::Database& drawing, const std::string& name,
            const std::function<void(cad::LayerTableRecord&)>& edit) {
    cad::ObjectPtr<cad::LayerTableRecord> layer(layerNamed(drawing, name), cad::OpenMode::ForWrite);
    ASSERT_TRUE(layer) << name;
    edit(*layer);
}

TEST_F(LayerUnlockScopeTest, EachLayerGetsBackItsFrozenAndLockedFlagsByItsNameWhateverHappenedInside) {
    const std::vector<LayerSpec> layers{{.name = "A", .off = true, .frozen = true, .locked = true},
                                        {.name = "B", .frozen = true},
                                        {.name = "C", .locked = true},
                                        {.name = "D", .frozen = true, .locked = true}};
    const std::vector<LayerFlags> before{
        {"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", true, true}};
    const struct {
        const char* what;
        std::function<void(cad::Database&)> inside;
        std::vector<LayerFlags> after;
    } cases[] = {
        {"nothing changes a layer", [](cad::Database&) {}, before},
        {"a scope inside leaves the restore to the outer one", [](cad::Database&) { LayerUnlockScope inner; },
         before},
        {"a layer made inside keeps the flags it was given",
         [](cad::Database& drawing) {
             testsupport::addLayer(drawing, {.name = "E", .frozen = true, .locked = true});
         },
         {{"0"},
          {"A", true, true, true},
          {"B", true},
          {"C", false, true},
          {"D", true, true},
          {"E", true, true}}},
        {"a layer deleted inside leaves its record without effect",
         [](cad::Database& drawing) {
             change(drawing, "B", [](cad::LayerTableRecord& layer) { layer.erase(); });
         },
         {{"0"}, {"A", true, true, true}, {"C", false, true}, {"D", true, true}}},
        {"a frozen layer made current inside is locked again but stays thawed",
         [](cad::Database& drawing) { drawing.setClayer(layerNamed(drawing, "D")); },
         {{"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", false, true}}},
        {"a layer renamed inside keeps the flags it has at the end; its old name finds no layer",
         [](cad::Database& drawing) {
             change(drawing, "C", [](cad::LayerTableRecord& layer) {
                 layer.setName("C2");
                 layer.setIsOff(true);
             });
         },
         {{"0"}, {"A", true, true, true}, {"B", true}, {"C2", false, false, true}, {"D", true, true}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        cad::Database drawing;
        cad::DocumentManager::instance().setWorkingDatabase(&drawing);
        for (const LayerSpec& spec : layers)
            testsupport::addLayer(drawing, spec);
        {
            LayerUnlockScope scope;
            for (const LayerFlags& flags : testsupport::layerFlags(drawing))
                EXPECT_EQ(flags, (LayerFlags{flags.name, false, false, flags.name == "A"}))
                    << "thawed and unlocked, the off flag untouched, inside the scope";
            test.inside(drawing);
        }
        EXPECT_EQ(testsupport::layerFlags(drawing), test.after);
        cad::DocumentManager::instance().setWorkingDatabase(&db);
    }
}

TEST_F(LayerUnlockScopeTest, MakesAnAnonymousBlockHoldingTheEntitiesInListOrder) {
    auto* text = new cad::Text;
    auto* arc = new cad::Arc;
    auto* polyline = new cad::Polyline;
    const geom::Point3d origin{10, 20, 0};
    const cad::ObjectId first = MakeAnonymousBlock(origin, {}, {polyline}, {text}, {arc});
    const cad::ObjectId second = MakeAnonymousBlock(origin, {}, {}, {}, {});
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    cad::ObjectPtr<cad::BlockTableRecord> block(first, cad::OpenMode::ForRead);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isAnonymous());
    EXPECT_EQ(block->origin(), origin);
    const std::vector<cad::ObjectId> entities = block->entityIds();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0], polyline->objectId());
    EXPECT_EQ(entities[1], text->objectId());
    EXPECT_EQ(entities[2], arc->objectId());
    EXPECT_NE(cad::symbolRecordName(first), cad::symbolRecordName(second));
}

class LayerUnlockScopeHostTest : public testsupport::HostTest {};

TEST_F(LayerUnlockScopeHostTest, FocusesTheMainWindowAndQueuesAnEmptyTextWhileNoCommandRuns) {
    cad::Document* document = cad::DocumentManager::instance().newDocument();
    cad::clearDisplayRequests();
    cad::CommandStack::instance().clearSentLog();
    { LayerUnlockScope scope; }
    const auto& requests = cad::displayRequests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "focusMainWindow"), requests.end());
    const auto& sent = cad::CommandStack::instance().sentLog();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].document, document);
    EXPECT_EQ(sent[0].text, "");
    EXPECT_TRUE(sent[0].activate);
    EXPECT_FALSE(sent[0].echo);
}

} // namespace
