#pragma once
// The blanks around a typed answer or a script word: spaces and tabs.

#include <string_view>

namespace shared {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the spaces and tabs around it.
inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace shared
