#pragma once
// Dates as the host's automation dates carry them: a number of days since 1899-12-30 whose
// fraction is the time of day, with a status (valid, invalid, null). Before 1899-12-30 the whole
// days count down while the fraction still counts forward into the day, so -1.25 is
// 1899-12-29 06:00, as the host counts them.
//
// The calendar conversion accepts years 100 to 9999 and only days that exist: a day beyond its
// month's end (February 30) is refused, never rolled into the next month, so a caller that steps
// one field at a time never sees the neighbouring fields change under it.

#include "os/Clock.h"

#include <optional>

namespace os {

// The calendar date and time as a serial day number; nothing when a field is out of range
// (millisecond and day of the week are ignored). The host's system-time-to-date conversion.
std::optional<double> calendarToSerial(const LocalTime& time);
// The serial day number as a calendar date and time, to the nearest second; nothing outside the
// years 100 to 9999. The day of the week is filled in.
std::optional<LocalTime> serialToCalendar(double serial);

class DateTime {
public:
    enum class Status { Valid, Invalid, Null };

    // A valid date at 1899-12-30 00:00, serial 0.
    DateTime() = default;
    explicit DateTime(double serial) : m_serial(serial) {}
    // The date of the calendar fields; invalid (serial 0) when they are not a date.
    DateTime(int year, int month, int day, int hour, int minute, int second);
    static DateTime invalid() { return DateTime(0.0, Status::Invalid); }
    static DateTime null() { return DateTime(0.0, Status::Null); }
    // The local date and time now, to the second (from os::Clock, so tests can fix it).
    static DateTime now();

    Status status() const { return m_status; }
    bool isValid() const { return m_status == Status::Valid; }
    double serial() const { return m_serial; }
    // The calendar fields of a valid date; nothing for an invalid or null one or a serial outside
    // the calendar.
    std::optional<LocalTime> calendar() const;

    bool operator==(const DateTime&) const = default;

private:
    DateTime(double serial, Status status) : m_serial(serial), m_status(status) {}

    double m_serial = 0.0;
    Status m_status = Status::Valid;
};

} // namespace os
