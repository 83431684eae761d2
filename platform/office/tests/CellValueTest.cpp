#include "office/CellValue.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    office::CellValue value;
    const char* text;
};

TEST(CellValueTest, ConvertsToTextAsAutomationDoes) {
    const TextCase cases[] = {
        {office::CellValue(), ""},
        {office::CellValue::text("  x y "), "  x y "},
        {office::CellValue::number(12.5), "12.5"},
        {office::CellValue::number(3), "3"},
        {office::CellValue::number(0), "0"},
        {office::CellValue::number(-0.25), "-0.25"},
        {office::CellValue::number(1.0 / 3), "0.333333333333333"},
        {office::CellValue::number(0.1 + 0.2), "0.3"},
        {office::CellValue::number(123456789012345.0), "123456789012345"},
        {office::CellValue::number(1e15), "1E+15"},
        {office::CellValue::number(123456789012345678.0), "1.23456789012346E+17"},
        {office::CellValue::number(0.0001), "0.0001"},
        {office::CellValue::number(0.00001), "1E-05"},
        {office::CellValue::number(-2.5e-7), "-2.5E-07"},
        {office::CellValue::number(0.99999999999999994), "1"},
        {office::CellValue::boolean(true), "-1"},
        {office::CellValue::boolean(false), "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.value.toText(), c.text);
}

TEST(CellValueTest, AnEmptyTextIsAnEmptyCell) {
    EXPECT_TRUE(office::CellValue::text("").isEmpty());
    EXPECT_EQ(office::CellValue::text(""), office::CellValue());
}

} // namespace
