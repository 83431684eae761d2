/*
 * Reads the local time through localtime_r unless a test has fixed it; a fixed time is returned
 * unchanged until release.
 */
#include "os/Clock.h"

#include <chrono>
#include <ctime>

namespace os {

std::optional<LocalTime>& Clock::fixedTime() {
    static std::optional<LocalTime> fixed;
    return fixed;
}

LocalTime Clock::now() {
    if (fixedTime())
        return *fixedTime();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The milliseconds are the part of now past its whole second; to_time_t may round up, so a
    // negative remainder is read as 0.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const int milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count());
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            milliseconds < 0 ? 0 : milliseconds % 1000,
            local.tm_wday};
}

void Clock::fix(const LocalTime& time) {
    fixedTime() = time;
}

void Clock::release() {
    fixedTime().reset();
}

} // namespace os
