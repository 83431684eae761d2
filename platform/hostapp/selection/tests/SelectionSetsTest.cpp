// The sets themselves: the host's limit on open sets, names that are never used again, members
// added and taken out, the pick-first, previous and last selections, and modes that fail.

#include "testing/Input.h"
#include "testing/SelectionDrawing.h"

#include "hostapp/selection/SelectionSets.h"

namespace {

using namespace cad;
using testsupport::feed;
using testsupport::SelectionTest;
using Names = std::vector<std::string>;

using SelectionSetsTest = SelectionTest;

// Opens as many "X" sets as kMaxOpenSets allows, then checks that every way of opening one more is
// refused.
TEST_F(SelectionSetsTest, NoMoreThan128SetsAreOpenAtOnce) {
    SelectionSets& sets = SelectionSets::instance();
    std::vector<SelectionSetName> open;
    for (int i = 0; i < SelectionSets::kMaxOpenSets; ++i) {
        SelectionSetName set = 0;
        ASSERT_EQ(sets.select("X", nullptr, set), RTNORM) << i;
        open.push_back(set);
    }
    SelectionSetName refused = 0;
    EXPECT_EQ(sets.select("X", nullptr, refused), RTERROR);
    // A null set name asks add for a new set, so even an empty new set is refused at the limit.
    EXPECT_EQ(sets.add({}, 0, refused), RTERROR) << "an empty new set counts too";
    // Input is queued for an interactive selection; the check after it shows that none of it was
    // read.
    feed("5,0\n\n");
    EXPECT_EQ(sets.select("", nullptr, refused), RTERROR);
    EXPECT_NE(shared::InputQueue::instance().peek(), nullptr)
        << "nothing is asked for a set that cannot open";
    // The unread input is cleared so that later tests don't receive it.
    shared::InputQueue::instance().clear();

    // Freeing one set makes room, but the next set still gets a name that none of the earlier sets
    // had.
    ASSERT_EQ(sets.free(open.front()), RTNORM);
    SelectionSetName again = 0;
    ASSERT_EQ(sets.select("X", nullptr, again), RTNORM);
    for (SelectionSetName set : open)
        EXPECT_NE(again, set) << "a name is never used twice";
    EXPECT_EQ(sets.free(open.front()), RTERROR) << "a freed set is gone";
    // The freed slot now holds the new set, so the loop frees exactly the sets that are open.
    open.front() = again;
    for (SelectionSetName set : open)
        EXPECT_EQ(sets.free(set), RTNORM);
    EXPECT_EQ(sets.openCount(), 0);
}

TEST_F(SelectionSetsTest, MembersAddedAndTakenOut) {
    SelectionSets& sets = SelectionSets::instance();
    SelectionSetName set = 0;
    // An empty id with set 0 opens a new, empty set.
    ASSERT_EQ(sets.add({}, 0, set), RTNORM);
    std::int32_t length = -1;
    ASSERT_EQ(sets.length(set, length), RTNORM);
    EXPECT_EQ(length, 0);
    SelectionSetName result = 0;
    // Adding to an existing set returns that same set's name.
    ASSERT_EQ(sets.add(id("line"), set, result), RTNORM);
    EXPECT_EQ(result, set);
    ASSERT_EQ(sets.add(id("circle"), set, result), RTNORM);
    ASSERT_EQ(sets.add(id("line"), set, result), RTNORM);
    ASSERT_EQ(sets.length(set, length), RTNORM);
    EXPECT_EQ(length, 2) << "an entity is in a set once";
    EXPECT_EQ(sets.contains(set, id("circle")), RTNORM);
    ObjectId member;
    // Members are indexed from 0 in the order they were added: line is 0 and circle is 1, so 2 and
    // -1 are out of range.
    EXPECT_EQ(sets.member(set, 1, member), RTNORM);
    EXPECT_EQ(member, id("circle"));
    EXPECT_EQ(sets.member(set, 2, member), RTERROR);
    EXPECT_EQ(sets.member(set, -1, member), RTERROR);
    ASSERT_EQ(sets.remove(id("line"), set), RTNORM);
    // A second remove fails, because the entity is no longer a member.
    EXPECT_EQ(sets.remove(id("line"), set), RTERROR);
    EXPECT_EQ(sets.contains(set, id("line")), RTERROR);

    SelectionSetName single = 0;
    ASSERT_EQ(sets.add(id("text"), 0, single), RTNORM);
    ASSERT_EQ(sets.length(single, length), RTNORM);
    EXPECT_EQ(length, 1);
    // The layer table is an object but not an entity, so add refuses it.
    const ObjectId layer = ObjectId(DocumentManager::instance().workingDatabase()->layerTableId());
    EXPECT_EQ(sets.add(layer, set, result), RTERROR) << "only entities";
    EXPECT_EQ(sets.add(id("line"), 999999, result), RTERROR) << "no such set";
    EXPECT_EQ(sets.free(set), RTNORM);
    EXPECT_EQ(sets.free(single), RTNORM);
    EXPECT_EQ(sets.length(set, length), RTERROR);
}

TEST_F(SelectionSetsTest, PickFirstPreviousAndLast) {
    Names found;
    // "I" fails while the pick-first selection is empty.
    EXPECT_EQ(selectNames("I", {}, nullptr, found), RTERROR) << "nothing picked first";
    SelectionSets::instance().setPickFirst({id("text"), id("line"), id("mtext")});
    ResBufPtr texts(buildRbChain({{0, std::string("*TEXT")}}));
    // Lowercase "i" works, and the filter applies to the pick-first entities, so line is dropped
    // and text and mtext stay.
    ASSERT_EQ(selectNames("i", {}, texts.get(), found), RTNORM);
    EXPECT_EQ(found, (Names{"text", "mtext"}));
    // "P" returns the filtered result just made.
    ASSERT_EQ(selectNames("P", {}, nullptr, found), RTNORM);
    EXPECT_EQ(found, (Names{"text", "mtext"})) << "the previous selection";
    ASSERT_EQ(selectNames("_L", {}, nullptr, found), RTNORM);
    EXPECT_EQ(found, (Names{"kqn"})) << "hidden entities and those on layers off or frozen are not last";
    // The last entity, kqn, doesn't pass the *TEXT filter, so the selection finds nothing and
    // fails.
    EXPECT_EQ(selectNames("L", {}, texts.get(), found), RTERROR);

    // A drawing closed and opened again holds other objects: what was kept is not found there.
    DocumentManager& documents = DocumentManager::instance();
    // The path is kept so that the same file can be opened again after closing.
    const std::string path = documents.currentDocument()->fileName();
    ASSERT_EQ(documents.closeDocument(documents.currentDocument()), Status::Ok);
    EXPECT_EQ(selectNames("X", {}, nullptr, found), RTERROR) << "no working drawing";
    ASSERT_EQ(documents.openDocument(path), Status::Ok);
    // Reopening leaves both the pick-first and the previous selection empty.
    EXPECT_TRUE(SelectionSets::instance().pickFirst().empty());
    EXPECT_EQ(selectNames("P", {}, nullptr, found), RTERROR);
}

// Closing the drawing empties the set but leaves it open, so it still has to be freed.
TEST_F(SelectionSetsTest, ClosingADrawingTakesItsEntitiesOutOfEverySet) {
    SelectionSets& sets = SelectionSets::instance();
    SelectionSetName set = 0;
    ASSERT_EQ(sets.select("X", nullptr, set), RTNORM);
    ASSERT_EQ(DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument()),
              Status::Ok);
    std::int32_t length = -1;
    ASSERT_EQ(sets.length(set, length), RTNORM);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(sets.free(set), RTNORM);
}

TEST_F(SelectionSetsTest, UnknownModesFail) {
    Names found;
    // "F" with no points fails, as do an unknown mode, a doubled letter and a double underscore.
    for (const char* mode : {"Q", "XX", "F", "__X"})
        EXPECT_EQ(selectNames(mode, {}, nullptr, found), RTERROR) << mode;
    // A single underscore and lowercase are accepted: "_x" returns all 16 entities.
    ASSERT_EQ(selectNames("_x", {}, nullptr, found), RTNORM);
    EXPECT_EQ(found.size(), 16u);
}

} // namespace
