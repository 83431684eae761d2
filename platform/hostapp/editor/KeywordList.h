#pragma once
// The keywords a prompt accepts, as a program arms them before asking: a blank-separated list in
// which each keyword's capital letters give the short form a user may type ("Extents": "E",
// "EX", ... "EXTENTS"; "eXit": "X" or "EXIT"). Typed answers match without regard to ASCII case; a
// "_" before one asks for the keyword's global name, which is the keyword itself ("_n": "New").

#include <string>
#include <string_view>
#include <vector>

namespace cad {

class KeywordList {
public:
    KeywordList() = default;
    // Splits the text at blanks; empty words are dropped.
    explicit KeywordList(std::string_view keywords);

    bool empty() const { return m_keywords.empty(); }
    // The keyword the typed text stands for, the first of the list that it matches; null when none.
    const std::string* match(std::string_view typed) const;

private:
    std::vector<std::string> m_keywords;
};

} // namespace cad
