#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/ObjectId.h"
#include "cad/ObjectSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace cad;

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

} // namespace
