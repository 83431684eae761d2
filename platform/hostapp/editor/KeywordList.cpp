#include "hostapp/editor/KeywordList.h"

#include "os/AsciiCase.h"

namespace cad {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// True when the typed text is a short form of the keyword. A keyword that begins with capitals
// takes any prefix at least as long as its leading capitals; one whose capitals stand inside it
// takes exactly those capitals; one without capitals takes no short form.
bool isShortForm(std::string_view typed, std::string_view keyword) {
    std::size_t leading = 0;
    while (leading < keyword.size() && isCapital(keyword[leading]))
        ++leading;
    if (leading > 0)
        return typed.size() >= leading && typed.size() <= keyword.size() &&
               os::equalsIgnoringCase(typed, keyword.substr(0, typed.size()));
    std::string capitals;
    for (char c : keyword)
        if (isCapital(c))
            capitals += c;
    return !capitals.empty() && os::equalsIgnoringCase(typed, capitals);
}

} // namespace

KeywordList::KeywordList(std::string_view keywords) {
    std::size_t i = 0;
    while (i < keywords.size()) {
        const std::size_t end = keywords.find_first_of(" \t", i);
        const std::size_t stop = end == std::string_view::npos ? keywords.size() : end;
        if (stop > i)
            m_keywords.emplace_back(keywords.substr(i, stop - i));
        i = stop + 1;
    }
}

const std::string* KeywordList::match(std::string_view typed) const {
    // "_" asks for the keyword by its global name, which is the name here (programs write "_n").
    if (typed.size() > 1 && typed.front() == '_')
        typed.remove_prefix(1);
    if (typed.empty())
        return nullptr;
    for (const std::string& keyword : m_keywords)
        if (os::equalsIgnoringCase(typed, keyword) || isShortForm(typed, keyword))
            return &keyword;
    return nullptr;
}

} // namespace cad
