// The host's wildcard patterns, one table of texts and patterns.

#include "shared/WildcardMatch.h"

#include <gtest/gtest.h>

namespace {

using shared::matchesWcPattern;
using shared::WcCase;
using shared::wcLiteral;

// Each row gives the outcome under both modes: ignoringCase for WcCase::Ignore and sensitive for
// WcCase::Sensitive. A row like "line" against "LINE" is true then false.
struct WildcardCase {
    const char* text;
    const char* pattern;
    bool ignoringCase;
    bool sensitive;
};

// Some rows pin down less obvious rules. "KQ弱电" against "KQ" fails because the pattern must cover
// the whole text. "层1" matches "@#" because a non-ASCII character counts as a letter. "A-B"
// matches "A.B" because '-' is neither letter nor digit. "ABCABD" against "*AB?" needs the star to
// take "ABC" rather than stop at the first "AB". "C" matches "~A,B" through "~A", while "A"
// matches neither alternative. An unclosed "[x" matches itself.
const WildcardCase kCases[] = {
    {"LINE", "LINE", true, true},
    {"line", "LINE", true, false},
    {"LINE", "LIN", false, false},
    {"LIN", "LINE", false, false},
    {"kqxCount", "KQXCOUNT", true, false},
    {"KQ弱电", "KQ", false, false},
    {"\xC3", "\xC3", true, true},
    {"TEXT", "*TEXT", true, true},
    {"MTEXT", "*TEXT", true, true},
    {"TEXTS", "*TEXT", false, false},
    {"", "*", true, true},
    {"", "", true, true},
    {"A", "", false, false},
    {"INSERT", "INSERT,KQNINSERT", true, true},
    {"KQNINSERT", "INSERT,KQNINSERT", true, true},
    {"FCOVERBLOCK", "INSERT,KQNINSERT", false, false},
    {"CIRCLE", "~*LINE", true, true},
    {"LWPOLYLINE", "~*LINE", false, false},
    {"ARC", "[A-C]*", true, true},
    {"circle", "[A-C]*", true, false},
    {"DIMENSION", "[A-C]*", false, false},
    {"DIMENSION", "[~A-C]*", true, true},
    {"BLOCK", "[AB]LOCK", true, true},
    {"A1", "@#", true, true},
    {"AA", "@#", false, false},
    {"层1", "@#", true, true},
    {"A.B", "A.B", true, true},
    {"A-B", "A.B", true, true},
    {"AXB", "A.B", false, false},
    {"A.B", "A`.B", true, true},
    {"A-B", "A`.B", false, false},
    {"*", "`*", true, true},
    {"X", "`*", false, false},
    {"A,B", "A`,B", true, true},
    {"`", "``", true, true},
    {"KQ01", "KQ##", true, true},
    {"KQ1", "KQ##", false, false},
    {"二层平面", "二?平面", true, true},
    {"二层平面", "*平面", true, true},
    {"ABCABD", "*AB?", true, true},
    {"AXYZ", "A*Z", true, true},
    {"AXYZQ", "A*Z", false, false},
    {"B", "~A,B", true, true},
    {"C", "~A,B", true, true},
    {"A", "~A", false, false},
    {"A", "~A,B", false, false},
    {"\\{x", "\\[\\{}]*", true, true},
    {"[x", "[x", true, true},
};

// Each row is checked in both modes. The streamed message names the text, pattern and mode,
// because a failing EXPECT_EQ on its own would print only two booleans.
TEST(WildcardMatch, TheHostsPatterns) {
    for (const WildcardCase& c : kCases) {
        EXPECT_EQ(matchesWcPattern(c.text, c.pattern, WcCase::Ignore), c.ignoringCase)
            << '"' << c.text << "\" against \"" << c.pattern << "\" ignoring case";
        EXPECT_EQ(matchesWcPattern(c.text, c.pattern, WcCase::Sensitive), c.sensitive)
            << '"' << c.text << "\" against \"" << c.pattern << "\" with case";
    }
}

// A text made a pattern matches itself and nothing its characters would otherwise stand for.
TEST(WildcardMatch, ATextMadeLiteralMatchesOnlyItself) {
    // Each "other" is a text that the pattern would match if its special characters were left
    // unescaped. For example, "1#" left as a pattern would match "11", but its literal "1`#" must
    // not.
    const struct {
        const char* text;
        const char* other;
    } cases[] = {
        {"1#", "11"}, {"@A", "BA"}, {"A.B", "A-B"}, {"A*", "AB"},  {"A?", "AB"},       {"[A]", "A"},
        {"~X", "Y"},  {"A,B", "A"}, {"`", ""},      {"A`*", "A*"}, {"二层#", "二层1"}, {"PLAIN", "PLAI"},
    };
    for (const auto& c : cases) {
        const std::string pattern = wcLiteral(c.text);
        // The literal must match its own text exactly, with case counting.
        EXPECT_TRUE(matchesWcPattern(c.text, pattern, WcCase::Sensitive)) << c.text << " as " << pattern;
        // The refusal is checked while ignoring case, so case folding cannot be what keeps it from
        // matching. "PLAIN" against "PLAI" shows that a literal still has to cover the whole text.
        EXPECT_FALSE(matchesWcPattern(c.other, pattern, WcCase::Ignore)) << c.other << " against " << pattern;
    }
    // Pins the exact output form: only '#' gets a reverse quote, and the letters stay as they are.
    EXPECT_EQ(wcLiteral("a#b"), "a`#b");
}

} // namespace
