#pragma once
// White space as the host's string class trims it: the ASCII blanks, tabs and line breaks. Every
// byte of a multibyte UTF-8 character is 0x80 or above, so trimming never cuts into one.

#include <string>
#include <string_view>

namespace trelmo::services {

inline bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

inline std::string trimmed(std::string_view text) {
    return std::string(trimmedView(text));
}

} // namespace trelmo::services
