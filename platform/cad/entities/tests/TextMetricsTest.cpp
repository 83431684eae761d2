#include "shared/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace shared;

struct WidthCase {
    const char* text;
    double advances; // in half-width characters
};

TEST(TextExtentsModel, HalfWidthCharactersAdvanceOneHeightFullWidthOnesTwo) {
    const WidthCase cases[] = {
        {"", 0},
        {"AB", 2},
        {"\u00e9\u03a9", 2}, // accented Latin and Greek stay half-width
        {"\u2e7f", 1},       // the last character before the full-width scripts
        {"\u2e80", 2},       // the first of them
        {"\u673a\u623f", 4}, // CJK ideographs
        {"\u3001", 2},       // CJK punctuation
        {"A\u673a", 3},
        {"\xff", 1},     // a stray byte counts as one character
        {"\xe6\x9c", 2}, // a cut-off sequence: each byte on its own
        {"\xe6"
         "A",
         2}, // a lead byte without its continuation
    };
    for (const WidthCase& c : cases) {
        const TextSize size = textExtentsModel(c.text, 2.5, 0.8);
        EXPECT_DOUBLE_EQ(size.width, c.advances * 2.5 * 0.8) << c.text;
        EXPECT_DOUBLE_EQ(size.height, 2.5) << c.text;
    }
}

} // namespace
