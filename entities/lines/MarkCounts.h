#pragma once
// The counts inside save data come from drawings: a count is taken only when its item is a whole
// decimal integer, nothing before or after it.

#include <charconv>
#include <string>

inline bool markCount(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}
