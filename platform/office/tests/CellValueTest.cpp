/*
 * Tests how CellValue turns into text, how dates map to and from serial numbers, and how number
 * formats are judged to be dates. Numbers keep at most fifteen significant digits and switch to an
 * exponent of at least two digits at 1E+15 and below 0.0001; booleans read -1 and 0. Date serials
 * count days from 1900-01-01 as 1, include a 29 February 1900 at 60, and take their fraction as
 * the time of day.
 */
#include "office/CellValue.h"
#include "office/CellFormat.h"

#include <gtest/gtest.h>

namespace {

// One value and the text toText() must give for it.
struct TextCase {
    office::CellValue value;
    const char* text;
};

TEST(CellValueTest, ConvertsToTextAsAutomationDoes) {
    // Rounding to fifteen significant digits turns 1/3 into 0.333333333333333, 0.1 + 0.2 into 0.3
    // and 0.99999999999999994 into 1.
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

TEST(CellValueTest, ADateReadsInOneFixedForm) {
    // 45296 is 2024-01-05 and 8.5/24 adds 08:30; 0.4 s less still reads 08:30:00, so times round
    // to the second. Below 1 only the time shows; past 9999-12-31 and below 0 the plain number
    // does.
    const TextCase cases[] = {
        {office::CellValue::date(45296), "2024-01-05"},
        {office::CellValue::date(45296 + 8.5 / 24), "2024-01-05 08:30:00"},
        {office::CellValue::date(45296 + (8.5 * 3600 - 0.4) / 86400), "2024-01-05 08:30:00"},
        {office::CellValue::date(0.75), "18:00:00"},
        {office::CellValue::date(1), "1900-01-01"},
        {office::CellValue::date(59), "1900-02-28"},
        {office::CellValue::date(60), "1900-02-29"},
        {office::CellValue::date(61), "1900-03-01"},
        {office::CellValue::date(2958465), "9999-12-31"},
        {office::CellValue::date(2958466), "2958466"},
        {office::CellValue::date(-1), "-1"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.value.toText(), c.text);
}

TEST(CellValueTest, IsoDatesGiveTheSerialsOfTheSpreadsheet) {
    // The reverse mapping: 1899-12-31T18:00 is 0.75, but 1899-12-30, serial 0, is refused, as are
    // impossible dates and hours and other layouts.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2024-01-05", 45296},
        {"2024-01-05T08:30:00.000", 45296 + 8.5 / 24},
        {"1899-12-31T18:00:00", 0.75},
        {"1900-02-29", 60},
        {"1900-03-01", 61},
        {"2024-02-30", std::nullopt},
        {"2024-01-05T25:00:00", std::nullopt},
        {"1899-12-30", std::nullopt},
        {"05.01.2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, serial] : cases) {
        const auto got = office::isoDateSerial(text);
        ASSERT_EQ(got.has_value(), serial.has_value()) << text;
        if (serial) {
            // Times are fractions of a day, so serials are compared within a tolerance.
            EXPECT_NEAR(*got, *serial, 1e-9) << text;
        }
    }
}

TEST(CellValueTest, DateFormatsAreToldByTheirFields) {
    // Text in quotes, bracketed colours, escaped letters and a date code only in a later section
    // do not make a date; a locale tag does not stop one.
    const std::pair<const char*, bool> cases[] = {
        {"yyyy-mm-dd", true},
        {"m/d/yy h:mm", true},
        {"[h]:mm:ss", true},
        {"yyyy\"年\"m\"月\"d\"日\"", true},
        {"[$-804]yyyy\"年\"m\"月\";@", true},
        {"General", false},
        {"0.00", false},
        {"\"days\" 0", false},
        {"[Red]0.00", false},
        {"0.00;[Red]dd", false},
        {"0\\d", false},
        {"@", false},
    };
    for (const auto& [format, isDate] : cases)
        EXPECT_EQ(office::isDateFormat(format), isDate) << format;
    // The built-in date formats, those of East Asian locales included.
    for (int id : {14, 22, 27, 31, 36, 45, 47, 50, 58})
        EXPECT_TRUE(office::isDateFormatId(id)) << id;
    // Neighbouring ids and 164 are not date formats.
    for (int id : {0, 2, 23, 37, 44, 48, 49, 59, 164})
        EXPECT_FALSE(office::isDateFormatId(id)) << id;
}

TEST(CellValueTest, AnEmptyTextIsAnEmptyCell) {
    // Empty text is stored as the empty value and equals a default-built one.
    EXPECT_TRUE(office::CellValue::text("").isEmpty());
    EXPECT_EQ(office::CellValue::text(""), office::CellValue());
}

} // namespace
