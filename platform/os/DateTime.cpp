/*
 * Converts between calendar fields and serial day numbers counted from 1899-12-30 by way of days
 * since 1970-01-01; DateTime stores only a serial and a status and converts on demand.
 */
#include "os/DateTime.h"

#include <cmath>

namespace os {

namespace {

constexpr int kSecondsPerDay = 86400;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
long daysFromCivil(int year, int month, int day) {
    // Years start in March, so a leap day ends its year; 1970-01-01 sums to 719468 here, which the
    // last step maps to 0.
    year -= month <= 2;
    // Floors the division for negative years, so every era holds 400 years, or 146097 days.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long days, int& year, int& month, int& day) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    // Takes out leap days before dividing, so the era's last day, 146096, still falls in year 399.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// A serial is the count of days since 1970 minus this value.
const long kEpoch = daysFromCivil(1899, 12, 30);

} // namespace

std::optional<double> calendarToSerial(const LocalTime& time) {
    if (time.year < 100 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > daysInMonth(time.year, time.month) || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
        time.minute > 59 || time.second < 0 || time.second > 59)
        return std::nullopt;
    const double days = static_cast<double>(daysFromCivil(time.year, time.month, time.day) - kEpoch);
    const double fraction = (time.hour * 3600 + time.minute * 60 + time.second) / double{kSecondsPerDay};
    // Before the epoch the fraction is subtracted: 1899-12-28 18:00 is days -2 and fraction 0.75,
    // so serial -2.75.
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<LocalTime> serialToCalendar(double serial) {
    if (!std::isfinite(serial))
        return std::nullopt;
    // Truncating toward zero mirrors calendarToSerial: -2.75 gives whole -2 and 0.75 of a day,
    // which is 64800 seconds, or 18:00.
    double whole = std::trunc(serial);
    long seconds = std::lround(std::fabs(serial - whole) * kSecondsPerDay);
    // A fraction of 0.999999 rounds to 86400 seconds, which is carried as one more day away from
    // zero.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        whole += serial < 0 ? -1 : 1;
    }
    // Keeps the cast to long in range; the year check below sets the real limit.
    if (std::fabs(whole) > 4e6)
        return std::nullopt;
    const long days = static_cast<long>(whole) + kEpoch;
    LocalTime time;
    civilFromDays(days, time.year, time.month, time.day);
    if (time.year < 100 || time.year > 9999)
        return std::nullopt;
    time.hour = static_cast<int>(seconds / 3600);
    time.minute = static_cast<int>(seconds / 60 % 60);
    time.second = static_cast<int>(seconds % 60);
    time.millisecond = 0;
    // 1970-01-01 was a Thursday.
    time.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return time;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<double> serial = calendarToSerial({year, month, day, hour, minute, second, 0, 0});
    if (serial)
        m_serial = *serial;
    else
        m_status = Status::Invalid;
}

DateTime DateTime::now() {
    const LocalTime time = Clock::now();
    return DateTime(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

std::optional<LocalTime> DateTime::calendar() const {
    if (!isValid())
        return std::nullopt;
    // A valid date can still give nothing, since DateTime(double) takes serials beyond the years
    // 100 to 9999.
    return serialToCalendar(m_serial);
}

} // namespace os
