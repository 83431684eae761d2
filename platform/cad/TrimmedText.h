#pragma once
// The blanks around a piece of a line of the text files the drawing database reads (DXF files,
// line-type files): spaces and tabs, and the carriage return a file with Windows line ends leaves at
// the end of each line.

#include <string_view>

namespace cad {

// The text without the spaces, tabs and carriage returns around it.
inline std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace cad
