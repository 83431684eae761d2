/*
 * Tests worksheet rules: which names a sheet may take, where added sheets go and what they are
 * called, how the used range is found, and what borders, merges and sheet-wide number formats do
 * to stored cells.
 */
#include "office/Workbook.h"

#include <gtest/gtest.h>

namespace {

using office::CellRect;
using office::CellValue;

TEST(WorksheetTest, SheetNamesFollowTheSpreadsheetRules) {
    const auto book = office::Workbook::create("Book1", 2);
    auto sheet = book->worksheet(1);
    // Names must be 1 to 31 characters, counted as characters rather than bytes as the 31 Chinese
    // characters show, without / or brackets, not wrapped in quotes, and not another sheet's name
    // in any case.
    const std::pair<const char*, bool> cases[] = {
        {"统计表", true},
        {"a/b", false},
        {"a[1]", false},
        {"'quoted'", false},
        {"", false},
        {"1234567890123456789012345678901", true},
        {"12345678901234567890123456789012", false},
        {"汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉", true},
        {"SHEET2", false}, // the other sheet's name in another case
    };
    for (const auto& [name, accepted] : cases) {
        const std::string before = sheet->name();
        // A refused rename keeps the old name and carries error text; an accepted one carries
        // none.
        const office::Outcome renamed = sheet->setName(name);
        EXPECT_EQ(static_cast<bool>(renamed), accepted) << name;
        EXPECT_EQ(sheet->name(), accepted ? name : before) << name;
        EXPECT_EQ(renamed.error.empty(), accepted) << name;
    }
}

TEST(WorksheetTest, NamesAreTheSameInAnyCaseOfAnyScriptAndHistoryIsReserved) {
    const auto book = office::Workbook::create("Book1", 2);
    // Case folding reaches past ASCII, including an accented Greek capital and full-width letters,
    // but Straße and STRASSE stay different.
    const std::pair<const char*, const char*> taken[] = {
        {"Ärger", "ärger"},    // Latin-1
        {"Łódź", "łÓDŹ"},      // Latin Extended-A
        {"ΣΟΦΊΑ", "σοφία"},    // Greek, accented capital
        {"Ёлка", "ёЛКА"},      // Cyrillic
        {"ＡＢＣ", "ａｂｃ"},  // full-width Latin
        {"Straße", "STRASSE"}, // not the same: ß has no simple capital
    };
    for (const auto& [first, second] : taken) {
        ASSERT_TRUE(book->worksheet(1)->setName(first)) << first;
        const bool same = std::string_view(first) != "Straße";
        EXPECT_EQ(static_cast<bool>(book->worksheet(2)->setName(second)), !same) << second;
        // Sheet 2 is renamed back after each case so the next case starts clear.
        EXPECT_TRUE(book->worksheet(2)->setName("Sheet2"));
    }
    // A name's own sheet may change its case.
    EXPECT_TRUE(book->worksheet(1)->setName("ÄRGER"));
    // History is refused in any case, with an error mentioning "reserved"; History1 is allowed.
    for (const char* reserved : {"History", "history", "HISTORY"}) {
        const office::Outcome renamed = book->worksheet(1)->setName(reserved);
        EXPECT_FALSE(renamed) << reserved;
        EXPECT_NE(renamed.error.find("reserved"), std::string::npos) << reserved;
    }
    EXPECT_TRUE(book->worksheet(1)->setName("History1"));
}

TEST(WorksheetTest, AnAddedSheetSkipsADefaultNameTakenInAnotherCase) {
    const auto book = office::Workbook::create("Book1");
    // Sheet2 is skipped because sheet2 matches it ignoring case.
    ASSERT_TRUE(book->worksheet(1)->setName("sheet2"));
    EXPECT_EQ(book->addWorksheet()->name(), "Sheet3");
}

TEST(WorksheetTest, AddedSheetsGoInFrontOfTheActiveOne) {
    const auto book = office::Workbook::create("Book1");
    // Each added sheet goes in front of the active one and becomes active, so the newest is first;
    // indexes start at 1 and one past the end gives null.
    book->addWorksheet();
    book->addWorksheet();
    ASSERT_EQ(book->worksheetCount(), 3);
    EXPECT_EQ(book->worksheet(1)->name(), "Sheet3");
    EXPECT_EQ(book->worksheet(2)->name(), "Sheet2");
    EXPECT_EQ(book->worksheet(3)->name(), "Sheet1");
    EXPECT_EQ(book->activeWorksheet(), book->worksheet(1));
    EXPECT_EQ(book->worksheet(4), nullptr);
}

TEST(WorksheetTest, UsedRangeSpansStoredCellsAndMergesOrIsA1) {
    const auto sheet = office::Workbook::create("Book1")->worksheet(1);
    // An empty sheet reports A1.
    EXPECT_EQ(sheet->usedRange().rect(), (CellRect{{1, 1}, {1, 1}}));
    sheet->cell(3, 2)->setValue(CellValue::text("x"));
    sheet->cell(5, 4)->borderAround(office::BorderWeight::Thin, 1);
    sheet->merge({{2, 3}, {2, 6}});
    // B3 (row 3, column 2), the bordered D5 and the merge C2:F2 together span rows 2 to 5 and
    // columns 2 to 6.
    EXPECT_EQ(sheet->usedRange().rect(), (CellRect{{2, 2}, {5, 6}}));
    // Emptying every value keeps the formatted cell.
    sheet->cells().setValue(CellValue());
    // B3 held only a value and drops out, so the left edge moves to column 3, set by the merge.
    EXPECT_EQ(sheet->usedRange().rect(), (CellRect{{2, 3}, {5, 6}}));
}

TEST(WorksheetTest, BorderAroundDrawsOnlyTheOutsideOfTheRange) {
    const auto sheet = office::Workbook::create("Book1")->worksheet(1);
    // Colour index 3 becomes red, 0xFF0000.
    sheet->range("B2", "C3")->borderAround(office::BorderWeight::Medium, 3);
    const office::BorderLine red{office::BorderWeight::Medium, 0xFF0000};
    const office::Cell* topLeft = sheet->find({2, 2});
    ASSERT_NE(topLeft, nullptr);
    // B2 gets only its two outer sides and C3 its other two: the first and the last pair of
    // CellBorders.
    EXPECT_EQ(topLeft->borders, (office::CellBorders{red, red, {}, {}}));
    EXPECT_EQ(sheet->find({3, 3})->borders, (office::CellBorders{{}, {}, red, red}));
}

TEST(WorksheetTest, MergingKeepsTheTopLeftValueAndAbsorbsOverlaps) {
    const auto sheet = office::Workbook::create("Book1")->worksheet(1);
    sheet->cell(1, 1)->setValue(CellValue::text("keep"));
    sheet->cell(1, 2)->setValue(CellValue::number(2));
    sheet->range("A1", "B1")->merge();
    EXPECT_EQ(sheet->cell(1, 1)->value(), CellValue::text("keep"));
    // Merging keeps only the top-left value and empties the other cells.
    EXPECT_TRUE(sheet->cell(1, 2)->value().isEmpty());

    sheet->range("B1", "C2")->merge();
    // B1:C2 overlaps A1:B1, so the two become one merge, A1:C2.
    EXPECT_EQ(sheet->merges(), (std::vector<CellRect>{{{1, 1}, {2, 3}}}));
    sheet->range("E5", "E5")->merge();
    // A one-cell range adds no merge.
    EXPECT_EQ(sheet->merges().size(), 1u);
    sheet->range("A7", "C8")->merge(true);
    // Passing true gives two merges for the two-row range A7:C8, not one.
    EXPECT_EQ(sheet->merges().size(), 3u);
}

TEST(WorksheetTest, ANumberFormatOnTheWholeSheetReplacesTheCellsOwn) {
    const auto sheet = office::Workbook::create("Book1")->worksheet(1);
    sheet->cell(1, 1)->setNumberFormat("0.00");
    sheet->cell(1, 1)->setValue(CellValue::number(1.5));
    // A format on the whole sheet clears each cell's own format and leaves values alone.
    sheet->cells().setNumberFormat("@");
    EXPECT_EQ(sheet->numberFormat(), "@");
    EXPECT_EQ(sheet->find({1, 1})->numberFormat, "");
    EXPECT_EQ(sheet->cell(1, 1)->value(), CellValue::number(1.5));
}

} // namespace
