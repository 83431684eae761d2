// KQGrid: cells inside and outside the counts, the typed forms and their text rules.

#include "toolkit/KQGrid.h"

#include "testing/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

namespace {

using Row = std::vector<std::string>;

// A 2 by 3 grid receives writes at row 2, row -1, column 3 and column -1. Every one of them is
// ignored. Reads outside the counts give "" and, for numbers, 0, which replaces the 9 set before
// the read.
TEST(KQGridTest, IgnoresAndReadsAsEmptyEverythingOutsideTheCounts) {
    KQGrid grid(2, 3);
    EXPECT_EQ(grid.GetRowS(), 2);
    EXPECT_EQ(grid.GetColS(), 3);
    EXPECT_EQ(grid.GetData(1, 2), "");
    for (auto [row, col] : {std::pair{2, 0}, {-1, 0}, {0, 3}, {0, -1}})
        grid.SetData(row, col, "x");
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(grid.GetRowData(r), Row(3));
    EXPECT_EQ(grid.GetData(5, 5), "");
    int number = 9;
    grid.GetData(5, 5, number);
    EXPECT_EQ(number, 0);
    // Reading a row outside the grid gives an empty row instead of reading past the cells.
    EXPECT_TRUE(grid.GetRowData(2).empty());
    EXPECT_TRUE(grid.GetRowData(-1).empty());
}

using KQGridInLocale = testsupport::InEachNumberLocale;

// Runs under each locale in kNumberTextLocales, and the expected texts always use a dot. The
// number of decimals is capped at 6, and -1 also gives 6. Halves round away from zero: 2.5 with 0
// decimals gives "3", -2.5 gives "-3", and 0.125 with 2 decimals gives "0.13".
TEST_P(KQGridInLocale, WritesRealsWithTheDecimalsItTakesAndSixOtherwise) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1.23456789, 7, "1.234568"},
        {1.23456789, 2, "1.23"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.23456789, 5, "1.23457"},
        {1.23456789, 6, "1.234568"},
        {1.23456789, -1, "1.234568"},
        {0.125, 2, "0.13"},
    };
    KQGrid grid(1, 1);
    for (const Case& c : cases) {
        grid.SetData(0, 0, c.value, c.decimals);
        EXPECT_EQ(grid.GetData(0, 0), c.expected) << c.value << " with " << c.decimals;
    }
    // The read skips the leading space, takes the longest number it can, here 2.5e1, which is 25,
    // and ignores "xyz".
    grid.SetData(0, 0, " 2.5e1xyz");
    double real = 0;
    grid.GetData(0, 0, real);
    EXPECT_EQ(real, 25.0);
}

INSTANTIATE_TEST_SUITE_P(Locales, KQGridInLocale, ::testing::ValuesIn(testsupport::kNumberTextLocales));

// Only the exact text "1" reads as true, so "01" is false even though its number is 1. Numbers
// come from leading digits, so "-7x" gives -7, while "true" and "" give 0.
TEST(KQGridTest, ReadsAFlagOnlyFromTheTextOne) {
    struct Case {
        const char* text;
        bool flag;
        int number;
    };
    const Case cases[] = {{"1", true, 1},     {"01", false, 1}, {"2", false, 2},
                          {"true", false, 0}, {"", false, 0},   {"-7x", false, -7}};
    KQGrid grid(1, 1);
    for (const Case& c : cases) {
        grid.SetData(0, 0, c.text);
        // flag and number start on values the case does not expect, so each read is seen to
        // overwrite them.
        bool flag = !c.flag;
        int number = 99;
        grid.GetData(0, 0, flag);
        grid.GetData(0, 0, number);
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
    // Flags are written as "1" and "0", and integers in plain decimal with their sign.
    grid.SetData(0, 0, true);
    EXPECT_EQ(grid.GetData(0, 0), "1");
    grid.SetData(0, 0, false);
    EXPECT_EQ(grid.GetData(0, 0), "0");
    grid.SetData(0, 0, -42);
    EXPECT_EQ(grid.GetData(0, 0), "-42");
}

// AddRow() adds a full-width row of empty cells. AddRow with two texts adds them as given. AddCol
// widens every row, so the added row reads {"c","d",""}.
TEST(KQGridTest, GrowsByRowsAndColumnsAndCopiesAsAValue) {
    KQGrid grid(1, 2);
    grid.SetData(0, 1, "b");
    grid.AddRow();
    Row given{"c", "d"};
    grid.AddRow(given);
    grid.AddCol();
    EXPECT_EQ(grid.GetRowS(), 3);
    EXPECT_EQ(grid.GetColS(), 3);
    EXPECT_EQ(grid.GetRowData(0), (Row{"", "b", ""}));
    EXPECT_EQ(grid.GetRowData(1), Row(3));
    EXPECT_EQ(grid.GetRowData(2), (Row{"c", "d", ""}));

    // A copy and an assignment are both checked to hold their own cells, since the change made to
    // grid afterwards shows in neither.
    KQGrid copy(grid);
    KQGrid assigned;
    assigned = grid;
    grid.SetData(0, 0, "changed");
    for (const KQGrid* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetData(0, 0), "");
        EXPECT_EQ(other->GetRowS(), 3);
        EXPECT_EQ(other->GetData(2, 1), "d");
    }

    // clear zeroes both counts. SetNum with a negative row count gives 0 rows but still sets 4
    // columns.
    grid.clear();
    EXPECT_EQ(grid.GetRowS(), 0);
    EXPECT_EQ(grid.GetColS(), 0);
    grid.SetNum(-2, 4);
    EXPECT_EQ(grid.GetRowS(), 0);
    EXPECT_EQ(grid.GetColS(), 4);
}

// A row added shorter than the column count is kept at its own length: GetRowData returns {"a"},
// and a read past it gives "".
TEST(KQGridTest, ARowShorterThanTheGridIsNeverReadPastItsEnd) {
    KQGrid grid(0, 3);
    Row shortRow{"a"};
    grid.AddRow(shortRow);
    EXPECT_EQ(grid.GetData(0, 0), "a");
    EXPECT_EQ(grid.GetData(0, 2), "");
    EXPECT_EQ(grid.GetRowData(0), Row{"a"});
    // A cell inside the counts can still be set: the row grows to take it.
    grid.SetData(0, 2, "c");
    EXPECT_EQ(grid.GetRowData(0), (Row{"a", "", "c"}));
    // A longer row keeps its texts, but those beyond the column count lie outside the grid.
    Row longRow{"1", "2", "3", "4"};
    grid.AddRow(longRow);
    EXPECT_EQ(grid.GetData(1, 3), "");
}

} // namespace
