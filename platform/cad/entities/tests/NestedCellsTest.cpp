// The cells references show through the blocks nested in one another: their own times the most
// any entity of their block shows, down every level; blocks that (wrongly) show one another are
// counted as drawing enters them, once each; an array of arrays past the most cells is found.
#include "testing/Drawing.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/NestedCells.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::addBlock;
using testsupport::addEntity;

// A reference to the block in the columns and rows given, added to `into` (the model space unless
// given).
ObjectId addArray(Database& db, ObjectId block, std::int16_t columns, std::int16_t rows, ObjectId into = {}) {
    auto* reference = new BlockReference({0, 0, 0}, block);
    EXPECT_EQ(reference->setArray({columns, rows, 10, 10}), Status::Ok);
    return addEntity(db, reference, into);
}

ObjectId addLineBlock(Database& db, const std::string& name) {
    return addBlock(db, name, {new Line({0, 0, 0}, {1, 0, 0})});
}

TEST(NestedCells, ArraysMultiplyDownTheNestedBlocksAndPlainReferencesCountOne) {
    Database db;
    const ObjectId cell = addLineBlock(db, "CELL");
    const ObjectId tens = addBlock(db, "TENS", {});
    const ObjectId tensOfTens = addBlock(db, "TENSOFTENS", {});
    const ObjectId plain = addBlock(db, "PLAIN", {});
    const ObjectId inner = addArray(db, cell, 10, 10, tens);
    const ObjectId middle = addArray(db, tens, 10, 10, tensOfTens);
    // Beside the array, a line and a plain reference: the most an entity shows counts, not the sum.
    addEntity(db, new Line({0, 0, 0}, {1, 0, 0}), tensOfTens);
    addArray(db, cell, 1, 1, tensOfTens);
    addArray(db, cell, 1, 1, plain);
    const ObjectId plainOfPlain = addArray(db, plain, 1, 1);
    const ObjectId within = addArray(db, tensOfTens, 5, 2);
    NestedCells cells(db);
    EXPECT_EQ(cells.shownBy(inner).cells(), 100);
    EXPECT_EQ(cells.shownBy(middle).cells(), 10'000);
    EXPECT_EQ(cells.shownBy(within).cells(), ReferenceArray::kMostCells);
    EXPECT_EQ(cells.shownBy(plainOfPlain).cells(), 1);
    EXPECT_TRUE(cells.overfull().isNull());

    // One more row takes the outer array past: it is the one found, the counts stopping past the most.
    const ObjectId past = addArray(db, tensOfTens, 5, 3);
    NestedCells more(db);
    EXPECT_EQ(more.overfull(), past);
    EXPECT_EQ(more.shownBy(past).inBlocks, 10'000);
    EXPECT_EQ(more.shownBy(past).cells(), ReferenceArray::kMostCells + 1);
    // Erased, it shows nothing.
    ASSERT_EQ(ObjectPtr<BlockReference>(past, OpenMode::ForWrite)->erase(), Status::Ok);
    EXPECT_TRUE(NestedCells(db).overfull().isNull());
}

// Blocks that show one another are each entered once on the way down, never one a drawing is
// inside, as drawing enters them.
TEST(NestedCells, BlocksShowingOneAnotherAreEnteredOnceEach) {
    Database db;
    // A block holding a 300 by 300 array of itself shows its cells once: the array's cells show
    // nothing more, the block being drawn already.
    const ObjectId loop = addLineBlock(db, "LOOP");
    const ObjectId self = addArray(db, loop, 300, 300, loop);
    const ObjectId outer = addArray(db, loop, 1, 1);
    NestedCells once(db);
    EXPECT_EQ(once.shownBy(self).cells(), 90'000);
    EXPECT_EQ(once.shownBy(outer).cells(), 90'000);
    EXPECT_TRUE(once.overfull().isNull());

    // Two blocks each holding a 300 by 300 array of the other: either shows 300 by 300 cells each
    // showing the other's 300 by 300.
    const ObjectId first = addLineBlock(db, "FIRST");
    const ObjectId second = addLineBlock(db, "SECOND");
    addArray(db, second, 300, 300, first);
    addArray(db, first, 300, 300, second);
    EXPECT_FALSE(NestedCells(db).overfull().isNull());
}

} // namespace
