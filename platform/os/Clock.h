#pragma once
// The local wall clock. Everything that reads the time asks here, so tests can fix it.

#include <optional>

namespace os {

struct LocalTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4; // 0 Sunday to 6 Saturday

    bool operator==(const LocalTime&) const = default;
};

class Clock {
public:
    // The local time now, or the fixed time while one is set.
    static LocalTime now();
    // Fixes the clock at that time until release(); the day of the week is taken as given.
    static void fix(const LocalTime& time);
    static void release();

private:
    static std::optional<LocalTime>& fixedTime();
};

} // namespace os
