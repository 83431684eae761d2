/*
 * Checks the conversions between calendar fields and a serial day count whose fraction is the time
 * of day. It also checks that out-of-range fields are refused, and the states a DateTime can
 * report. Each calendar case is converted both ways, so a date and its serial must map onto each
 * other exactly.
 */
#include "os/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeTest, CalendarDatesAndSerialDays) {
    struct Case {
        os::LocalTime time;
        double serial;
    };
    // Serial 0 is the first case's date, and 18:00 adds 0.75. A negative serial keeps the time as
    // the size of its fraction: 1899-12-29 is day -1 and 06:00 is 0.25, giving -1.25 rather than
    // -0.75.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0, 6}, 0.0},      {{1900, 1, 1, 0, 0, 0, 0, 1}, 2.0},
        {{2010, 2, 22, 18, 0, 0, 0, 1}, 40231.75}, {{1899, 12, 29, 6, 0, 0, 0, 5}, -1.25},
        {{2012, 2, 29, 0, 0, 0, 0, 3}, 40968.0},
    };
    for (const Case& c : cases) {
        const auto serial = os::calendarToSerial(c.time);
        ASSERT_TRUE(serial) << c.serial;
        EXPECT_DOUBLE_EQ(*serial, c.serial);
        EXPECT_EQ(os::serialToCalendar(c.serial), c.time) << c.serial;
    }
}

TEST(DateTimeTest, DaysBeyondTheMonthAndOtherOutOfRangeFieldsAreRefused) {
    const os::LocalTime refused[] = {
        {2010, 2, 30, 0, 0, 0}, {2011, 2, 29, 0, 0, 0}, {2010, 4, 31, 0, 0, 0}, {2010, 13, 1, 0, 0, 0},
        {2010, 0, 1, 0, 0, 0},  {99, 1, 1, 0, 0, 0},    {2010, 1, 1, 24, 0, 0}, {2010, 1, 1, 0, 60, 0},
    };
    for (const os::LocalTime& time : refused) {
        EXPECT_FALSE(os::calendarToSerial(time)) << time.year << "-" << time.month << "-" << time.day;
        EXPECT_FALSE(
            os::DateTime(time.year, time.month, time.day, time.hour, time.minute, time.second).isValid());
    }
}

TEST(DateTimeTest, StatusAndTheCurrentTime) {
    os::Clock::fix({2010, 2, 22, 9, 30, 15, 800, 1});
    const os::DateTime now = os::DateTime::now();
    os::Clock::release();
    ASSERT_TRUE(now.calendar());
    // now() drops the seventh field: the clock was fixed with 800 there, and it reads back as 0.
    EXPECT_EQ(*now.calendar(), (os::LocalTime{2010, 2, 22, 9, 30, 15, 0, 1}));
    EXPECT_FALSE(os::DateTime::invalid().calendar());
    EXPECT_EQ(os::DateTime::null().status(), os::DateTime::Status::Null);
    // A serial as large as 1e9 yields no calendar fields.
    EXPECT_FALSE(os::DateTime(1e9).calendar());
}

} // namespace
