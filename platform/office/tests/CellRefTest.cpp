/*
 * Tests conversions between column numbers and letters, cell names such as B3, and rectangle names
 * such as C2:A1, up to the sheet's limits of column 16384 (XFD) and row 1048576.
 */
#include "office/CellRef.h"

#include <gtest/gtest.h>

namespace {

TEST(CellRefTest, NamesColumnsAcrossTheWholeSheet) {
    // 0 and 16385 lie outside the sheet and give an empty string.
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                                 {256, "IV"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
                                                 {0, ""},     {16385, ""}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(office::columnLetters(column), letters) << column;
}

TEST(CellRefTest, ReadsCellNamesAndRejectsWhatIsNoCell) {
    // CellRef is {row, column}; dollar signs and lower case are accepted.
    EXPECT_EQ(office::parseCellName("B3"), (office::CellRef{3, 2}));
    EXPECT_EQ(office::parseCellName("$iv$65536"), (office::CellRef{65536, 256}));
    EXPECT_EQ(office::parseCellName("XFD1048576"), (office::CellRef{1048576, 16384}));
    // Refused: missing parts, row 0, letters after digits, columns past XFD, rows past 1048576,
    // signs, and five letters.
    for (const char* bad : {"", "A", "7", "A0", "1A", "A1B", "XFE1", "A1048577", "A-1", "ABCDE1"})
        EXPECT_FALSE(office::parseCellName(bad)) << bad;
    EXPECT_EQ(office::cellName({5, 28}), "AB5");
}

TEST(CellRefTest, ReadsRectanglesWithTheirCornersInOrder) {
    // Corners come back top-left first, and a single cell is a one-cell rectangle.
    EXPECT_EQ(office::parseRectName("C2:A1"), (office::CellRect{{1, 1}, {2, 3}}));
    EXPECT_EQ(office::parseRectName("D4"), (office::CellRect{{4, 4}, {4, 4}}));
    EXPECT_FALSE(office::parseRectName("A1:"));
}

} // namespace
