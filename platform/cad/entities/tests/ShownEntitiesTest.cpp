// The entities references show through the blocks nested in one another: each cell counts itself
// and what the entities of its block show, down every level, plain references and arrays adding up;
// blocks that (wrongly) show one another are bounded as drawing enters them, once each; a reference
// past the most is found, the innermost where several are.
#include "testing/Drawing.h"
#include "testing/ShownEntitiesCases.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/ShownEntities.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::addBlockOf;
using testsupport::addEntity;

// A reference to the block in the columns and rows given, added to `into` (the model space unless
// given).
ObjectId addArray(Database& db, ObjectId block, std::int16_t columns, std::int16_t rows, ObjectId into = {}) {
    auto* reference = new BlockReference({0, 0, 0}, block);
    EXPECT_EQ(reference->setArray({columns, rows, 10, 10}), Status::Ok);
    return addEntity(db, reference, into);
}

TEST(ShownEntities, CellsAndPlainReferencesAddUpDownTheNestedBlocks) {
    Database db;
    const ObjectId cell = addBlockOf(db, "CELL", 1);
    const ObjectId tens = addBlockOf(db, "TENS", 0);
    const ObjectId inner = addArray(db, cell, 10, 10, tens);
    // Ten plain references to TENS and a line: each reference shows itself and TENS' 200.
    const ObjectId row = addBlockOf(db, "ROW", 1, {{tens, 10}});
    const ObjectId plain = addArray(db, row, 1, 1);
    const ObjectId array = addArray(db, row, 5, 2);
    const ObjectId line = addEntity(db, new Line({0, 0, 0}, {1, 0, 0}));
    const ShownEntities shown(db);
    EXPECT_EQ(shown.shownBy(inner).entities(), 200);
    EXPECT_EQ(shown.shownBy(plain).entities(), 1 + 10 * 201 + 1);
    EXPECT_EQ(shown.shownBy(array).own, 10);
    EXPECT_EQ(shown.shownBy(array).eachCell, 2012);
    EXPECT_EQ(shown.shownBy(line).entities(), 1);
    EXPECT_TRUE(shown.overfull().isNull());
}

class ShownEntitiesBound : public ::testing::TestWithParam<testsupport::ShownBoundCase> {};

TEST_P(ShownEntitiesBound, AReferencePastTheMostIsFound) {
    Database db;
    const ObjectId reference = GetParam().add(db);
    const ShownEntities shown(db);
    EXPECT_EQ(shown.shownBy(reference).entities(), GetParam().shows);
    EXPECT_EQ(shown.overfull(), GetParam().refused ? reference : ObjectId());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownEntitiesBound, ::testing::ValuesIn(testsupport::shownBoundCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownEntities, TheInnermostReferencePastTheMostIsFound) {
    Database db;
    const ObjectId grid = addBlockOf(db, "GRID", 0);
    const ObjectId inner = addArray(db, addBlockOf(db, "SYMBOL", 1000), 100, 100, grid);
    const ObjectId outer = addArray(db, grid, 2, 1);
    const ShownEntities shown(db);
    EXPECT_EQ(shown.overfull(), inner);
    EXPECT_EQ(shown.shownBy(outer).entities(), ShownEntities::kMost + 1);
    // Erased, the inner array shows nothing, and the outer no more than the most.
    ASSERT_EQ(ObjectPtr<BlockReference>(inner, OpenMode::ForWrite)->erase(), Status::Ok);
    EXPECT_TRUE(ShownEntities(db).overfull().isNull());

    // A plain reference to a block of 50 references each showing 110,001 (none past the most),
    // inside a block a reference of the model space shows: both go past, their counts stopped.
    const ObjectId part = addBlockOf(db, "PART", 0);
    addArray(db, addBlockOf(db, "TEN", 10), 100, 100, part);
    const ObjectId wrapper = addBlockOf(db, "WRAPPER", 0);
    const ObjectId innermost =
        addEntity(db, new BlockReference({0, 0, 0}, addBlockOf(db, "MANY", 0, {{part, 50}})), wrapper);
    addArray(db, wrapper, 1, 1);
    EXPECT_EQ(ShownEntities(db).overfull(), innermost);
}

// Blocks that show one another are each entered once on the way down, never one a drawing is
// inside, as drawing enters them.
TEST(ShownEntities, BlocksShowingOneAnotherAreEnteredOnceEach) {
    Database db;
    // A block holding a line and a 300 by 300 array of itself shows them once: the array's cells
    // show nothing more, the block being drawn already.
    const ObjectId loop = addBlockOf(db, "LOOP", 1);
    const ObjectId self = addArray(db, loop, 300, 300, loop);
    const ObjectId outer = addArray(db, loop, 1, 1);
    const ShownEntities once(db);
    EXPECT_EQ(once.shownBy(self).entities(), 90'000);
    EXPECT_EQ(once.shownBy(outer).entities(), 90'002);
    EXPECT_TRUE(once.overfull().isNull());

    // Two blocks each holding ten plain references to the other: a reference to either shows at
    // most itself, ten of the other and their hundred references back.
    const ObjectId first = addBlockOf(db, "FIRST", 0);
    const ObjectId second = addBlockOf(db, "SECOND", 0, {{first, 10}});
    for (int i = 0; i < 10; ++i)
        addEntity(db, new BlockReference({0, 0, 0}, second), first);
    const ObjectId toFirst = addArray(db, first, 1, 1);
    const ShownEntities bounded(db);
    EXPECT_GE(bounded.shownBy(toFirst).entities(), 111);
    EXPECT_LE(bounded.shownBy(toFirst).entities(), 1'000);

    // Each holding a 300 by 300 array of the other: either shows 300 by 300 cells each showing the
    // other's 300 by 300, past the most.
    const ObjectId third = addBlockOf(db, "THIRD", 1);
    const ObjectId fourth = addBlockOf(db, "FOURTH", 1);
    addArray(db, fourth, 300, 300, third);
    addArray(db, third, 300, 300, fourth);
    EXPECT_FALSE(ShownEntities(db).overfull().isNull());
}

// The model space (wrongly) holding a reference to itself: drawn, it is entered once through each
// cell of that reference, the cells inside it showing nothing more.
TEST(ShownEntities, ALayoutShowingItselfIsEnteredOnce) {
    Database db;
    for (int i = 0; i < 4; ++i)
        addEntity(db, new Line({0, 0, 0}, {1, 0, 0}));
    const ObjectId self = addArray(db, db.modelSpaceId(), 2, 1);
    EXPECT_EQ(ShownEntities(db).shownBy(self).entities(), 2 * (1 + 4 + 2));
    EXPECT_TRUE(ShownEntities(db).overfull().isNull());
    // Each of 100 by 100 cells showing the model space's 10,000: past the most.
    ASSERT_EQ(ObjectPtr<BlockReference>(self, OpenMode::ForWrite)->setArray({100, 100, 1, 1}), Status::Ok);
    EXPECT_EQ(ShownEntities(db).overfull(), self);
}

} // namespace
