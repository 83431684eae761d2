#pragma once
// Compares two workbooks sheet by sheet: names, the sheet's number format, every stored cell and
// every merged area.

#include "office/Workbook.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void expectSameWorkbook(const office::Workbook& expected, const office::Workbook& actual) {
    ASSERT_EQ(actual.worksheetCount(), expected.worksheetCount());
    for (int i = 1; i <= expected.worksheetCount(); ++i) {
        const auto& want = *expected.worksheet(i);
        const auto& got = *actual.worksheet(i);
        EXPECT_EQ(got.name(), want.name());
        EXPECT_EQ(got.numberFormat(), want.numberFormat()) << want.name();
        EXPECT_EQ(got.merges(), want.merges()) << want.name();
        ASSERT_EQ(got.storedCells().size(), want.storedCells().size()) << want.name();
        for (const auto& [ref, cell] : want.storedCells()) {
            const office::Cell* read = got.find(ref);
            ASSERT_NE(read, nullptr) << want.name() << " " << office::cellName(ref);
            EXPECT_EQ(*read, cell) << want.name() << " " << office::cellName(ref);
        }
    }
}

} // namespace testsupport
