/*
 * Checks LayerUnlockScope and MakeAnonymousBlock against a working drawing and a host session.
 * While a LayerUnlockScope object lives, every layer that existed when it was made reads as
 * unlocked and thawed. When the object is destroyed, each of those layers gets its own flags back,
 * and a layer made inside the scope keeps the flags it was given. MakeAnonymousBlock puts the
 * entities from all of its lists into a new anonymous block, in list order, at the given origin.
 * In the host test, making and destroying a scope with no command running asks for the main
 * window's focus and sends one empty text to the command stack.
 */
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
#include "testing/LayerScopeCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace pardel;
using testsupport::LayerSpec;

// A pair of layer flags with a defaulted ==, so that EXPECT_EQ can compare whole states and print
// them when they differ.
struct Flags {
    bool locked;
    bool frozen;
    bool operator==(const Flags&) const = default;
};

// Reads both flags of one layer table record, opened for read only.
Flags flagsOf(cad::ObjectId layer) {
    cad::ObjectPtr<cad::LayerTableRecord> record(layer, cad::OpenMode::ForRead);
    return {record->isLocked(), record->isFrozen()};
}

class LayerUnlockScopeTest : public testsupport::WorkingDrawing {};

TEST_F(LayerUnlockScopeTest, UnlocksAndThawsEveryLayerThenGivesTheFlagsBack) {
    // The four layers cover every combination of the two flags, and each name's digits follow the
    // order of Flags. For example, "L10" is locked but not frozen.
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
        // Inside the scope, every case reads {false, false}, including "L11", which was made both
        // locked and frozen.
        LayerUnlockScope scope;
        for (cad::ObjectId id : ids)
            EXPECT_EQ(flagsOf(id), (Flags{false, false}));
        // A layer made inside the scope keeps the state it was given.
        made = testsupport::addLayer(db, LayerSpec{.name = "NEW", .frozen = true, .locked = true});
    }
    // Index i of ids matches cases[i], because the ids were pushed in case order. The streamed
    // name shows which layer failed.
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(flagsOf(ids[i]), cases[i].flags) << cases[i].name;
    // The end of the scope leaves the layer made inside it locked and frozen, just as it was made.
    EXPECT_EQ(flagsOf(made), (Flags{true, true}));
}

TEST_F(LayerUnlockScopeTest, EachLayerGetsBackItsFrozenAndLockedFlagsByItsNameWhateverHappenedInside) {
    // The lambda makes the scope's lifetime enclose exactly the body the shared checker hands it.
    testsupport::expectLayersGivenBack([](const std::function<void()>& body) {
        LayerUnlockScope scope;
        body();
    });
}

TEST_F(LayerUnlockScopeTest, MakesAnAnonymousBlockHoldingTheEntitiesInListOrder) {
    // The test reads these objects' objectId after the call, so the block must hold these very
    // objects and not copies.
    auto* text = new cad::Text;
    auto* arc = new cad::Arc;
    auto* polyline = new cad::Polyline;
    const geom::Point3d origin{10, 20, 0};
    // The polyline, text and arc come from separate lists, and the block must list them in that
    // argument order. The second call, with every list empty, must still return a block.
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
    // Two blocks made at the same origin still get different record names.
    EXPECT_NE(cad::symbolRecordName(first), cad::symbolRecordName(second));
}

class LayerUnlockScopeHostTest : public testsupport::HostTest {};

TEST_F(LayerUnlockScopeHostTest, FocusesTheMainWindowAndQueuesAnEmptyTextWhileNoCommandRuns) {
    cad::Document* document = cad::DocumentManager::instance().newDocument();
    // Both logs are cleared first, so that only what the scope itself sends gets counted.
    cad::clearDisplayRequests();
    cad::CommandStack::instance().clearSentLog();
    { LayerUnlockScope scope; }
    const auto& requests = cad::displayRequests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "focusMainWindow"), requests.end());
    const auto& sent = cad::CommandStack::instance().sentLog();
    // Across the scope's whole lifetime, exactly one text goes to the new document. It is empty,
    // sent with activation and without echo.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].document, document);
    EXPECT_EQ(sent[0].text, "");
    EXPECT_TRUE(sent[0].activate);
    EXPECT_FALSE(sent[0].echo);
}

} // namespace
