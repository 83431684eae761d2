#include "os/Wildcard.h"

#include "os/AsciiCase.h"
#include "os/Utf8.h"

namespace os {

namespace {

// The byte length of the character at pos; a byte that is not UTF-8 counts as one.
std::size_t characterAt(std::string_view text, std::size_t pos) {
    const std::size_t length = utf8CharacterLength(text, pos);
    return length == 0 ? 1 : length;
}

bool matches(std::string_view name, std::string_view pattern) {
    // Backtracking over the last "*" seen keeps this linear in practice and never recursive.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n += characterAt(name, n);
            ++p;
        } else if (p < pattern.size() && equalsIgnoringCase(name.substr(n, 1), pattern.substr(p, 1))) {
            ++n;
            ++p;
        } else if (starPattern != std::string_view::npos) {
            starName += characterAt(name, starName);
            n = starName;
            p = starPattern;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    if (matches(name, pattern))
        return true;
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           matches(name, pattern.substr(0, pattern.size() - 2));
}

} // namespace os
