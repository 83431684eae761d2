// Splitting a text with a final separator implied.

#include "entities/SplitText.h"

#include "toolkit/KQT.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SplitText, KeepsEveryPieceAndAppendsToTheList) {
    struct Case {
        std::string text;
        std::string separator;
        cad::StringArray pieces;
    };
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}}, {"a,,b,", ",", {"a", "", "b"}},           {"", ",", {""}},
        {",", ",", {""}},         {"宽度##高度##", "##", {"宽度", "高度"}}, {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        cad::StringArray pieces{"kept"};
        SplitText(c.text, c.separator, pieces);
        cad::StringArray expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << '"' << c.text << '"';
    }
    // The toolkit's own split keeps its rule: the empty text has no piece.
    cad::StringArray pieces;
    KQT::Str2Arr("", ",", pieces);
    EXPECT_TRUE(pieces.empty());
}

} // namespace
