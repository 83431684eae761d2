#pragma once
// Letter case as the host's multibyte string functions and file names treat it: only the 26 ASCII
// letters have a case. Every byte of a multibyte UTF-8 character is 0x80 or above, so folding byte
// by byte never touches part of a Chinese character.

#include <string>
#include <string_view>

namespace os {

inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperAscii(std::string text) {
    for (char& c : text)
        c = upperAscii(c);
    return text;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

} // namespace os
