/*
 * Checks that handles print as upper-case hex and parse back, how an ObjectId reports its state
 * through the slot it points to, and how a Database maps handles to ids. Lookups are checked for
 * objects that stand, were erased, or have only been referred to so far. getObjectId with true as
 * its third argument reserves a slot for a handle whose object has not arrived. addObjectAt later
 * fills that slot. Each test builds its own databases, so no state passes between them.
 */
#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/ObjectId.h"
#include "cad/ObjectSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace cad;

// Each case is checked both ways, value to text and text back to value. For example, 0x1F prints
// as "1F" and "1F" parses to Handle(0x1F), while zero prints as "0" rather than as an empty text.
TEST(HandleTest, TextIsUpperCaseHexWithoutLeadingZeros) {
    struct Case {
        std::uint64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"}, {0x1F, "1F"}, {0x100, "100"}, {0xABCDEF, "ABCDEF"}, {UINT64_MAX, "FFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Handle(c.value).text(), c.text);
        EXPECT_EQ(Handle::fromText(c.text), Handle(c.value)) << c.text;
    }
}

TEST(HandleTest, FromTextTakesOneToSixteenHexDigitsOfEitherCase) {
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    // Leading zeros are accepted, as "0001f" shows. Every text that is refused parses to value 0,
    // the same result "0" gives. The seventeen-digit case is the first value past UINT64_MAX.
    const Case cases[] = {
        {"1F", 0x1F},
        {"1f", 0x1F},
        {"0001f", 0x1F},
        {"aBc", 0xABC},
        {"ffffffffffffffff", UINT64_MAX},
        {"", 0},
        {"XYZ", 0},
        {"1G", 0},
        {"10000000000000000", 0}, // seventeen digits
        {"0x1F", 0},
        {" 1F", 0},
        {"1F ", 0},
        {"-1", 0},
        {"+1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handle::fromText(c.text).value(), c.value) << '"' << c.text << '"';
}

TEST(ObjectIdTest, NullIdNamesNothing) {
    ObjectId id;
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(id.isValid());
    EXPECT_FALSE(id.isErased());
    EXPECT_TRUE(id.handle().isNull());
    EXPECT_EQ(id.database(), nullptr);
}

TEST(ObjectIdTest, SlotGivesHandleAndDatabaseWhetherOrNotItsObjectArrived) {
    Database database(false);
    ObjectSlot slot;
    slot.database = &database;
    slot.handle = Handle(0x2A);
    // The id keeps a pointer to the slot, so the handle and database it reports are read through
    // the slot. Setting slot.object below turns isValid true without touching the id.
    ObjectId id(&slot);

    EXPECT_FALSE(id.isNull());
    EXPECT_FALSE(id.isValid()); // referred to, never arrived
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(id.handle(), Handle(0x2A));
    EXPECT_EQ(id.database(), &database);

    slot.object = std::make_unique<DbObject>();
    EXPECT_TRUE(id.isValid());
    EXPECT_FALSE(id.isErased());
}

// Handles find their ids whether the objects stand, were erased, have not arrived yet or carry
// handles far beyond the ones the drawing hands out (as a file from elsewhere may).
TEST(HandleLookupTest, HandlesFindTheirIdsNearAndFar) {
    Database db(false);
    // Every object goes through addObject, which fills id, and is closed afterwards. An erased one
    // is erased while it is still open.
    auto add = [&db](bool erased) {
        auto* object = new DbObject;
        ObjectId id;
        EXPECT_EQ(db.addObject(object, id), Status::Ok);
        if (erased) {
            EXPECT_EQ(object->erase(), Status::Ok);
        }
        object->close();
        return id;
    };
    const ObjectId standing = add(false);
    const ObjectId erased = add(true);
    // 1 << 40 is 1099511627776, far above any handle this drawing has handed out so far.
    const Handle far(std::uint64_t(1) << 40);
    ObjectId awaited;
    // With true, an unknown handle still yields an id, which stands for the object not yet read.
    ASSERT_EQ(db.getObjectId(awaited, far, true), Status::Ok);
    // The next handle handed out follows the highest one known.
    const ObjectId beyond = add(false);
    // The next handle is 2^40 + 1, not the next after the two earlier objects.
    EXPECT_EQ(beyond.handle(), Handle(far.value() + 1));

    struct Case {
        const char* name;
        Handle handle;
        Status status;
        ObjectId id;       // what getObjectId gives
        ObjectId objectId; // what handleToId gives: only ids whose objects arrived
    };
    const Case cases[] = {
        {"a standing object", standing.handle(), Status::Ok, standing, standing},
        {"an erased object", erased.handle(), Status::Ok, erased, erased},
        {"a far handle whose object has not arrived", far, Status::Ok, awaited, {}},
        {"an object beyond it", beyond.handle(), Status::Ok, beyond, beyond},
        {"an unknown handle", Handle(0x7777), Status::UnknownHandle, {}, {}},
        {"the null handle", Handle(), Status::NullHandle, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectId id;
        EXPECT_EQ(db.getObjectId(id, c.handle), c.status);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(db.handleToId(c.handle), c.objectId);
    }
    EXPECT_EQ(awaited.handle(), far);
    // Only ids whose objects arrived are listed, in the order they were added, so the awaited one
    // is missing.
    EXPECT_EQ(db.objectIds(), (std::vector{standing, erased, beyond}));
}

} // namespace

// An object that arrives after its id was referred to takes that id's slot; a slot that holds an
// object, or one of another drawing, is refused.
TEST(HandleLookupTest, AnObjectArrivingLateTakesTheIdItWasGiven) {
    Database db(false), other(false);
    ObjectId awaited, elsewhere;
    ASSERT_EQ(db.getObjectId(awaited, Handle(0x40), true), Status::Ok);
    // The same handle 0x40 is reserved in a second drawing, so elsewhere names a slot of another
    // drawing.
    ASSERT_EQ(other.getObjectId(elsewhere, Handle(0x40), true), Status::Ok);
    auto* object = new DbObject;
    ASSERT_EQ(db.addObjectAt(object, awaited), Status::Ok);
    EXPECT_TRUE(object->isWriteEnabled());
    object->close();
    EXPECT_EQ(db.handleToId(Handle(0x40)), awaited);
    EXPECT_EQ(db.objectIds(), std::vector{awaited});

    auto* late = new DbObject;
    // A slot that already holds an object is refused. So is a slot of another drawing, and so is a
    // null id. The late object never joins a drawing, so the test deletes it itself.
    EXPECT_EQ(db.addObjectAt(late, awaited), Status::InvalidInput);
    EXPECT_EQ(db.addObjectAt(late, elsewhere), Status::InvalidInput);
    EXPECT_EQ(db.addObjectAt(late, ObjectId()), Status::InvalidInput);
    EXPECT_FALSE(late->isDatabaseResident());
    delete late;
}
