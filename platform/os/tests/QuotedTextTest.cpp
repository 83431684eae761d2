/*
 * Checks that quotedText puts any text on one line between double quotes, with quotes,
 * backslashes, CR, LF, tab, other control bytes and DEL escaped (hex in upper case), and every
 * other byte, non-ASCII too, kept as it is.
 */
#include "os/QuotedText.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedTextTest, ATextKeepsToOneLineAndReadsBackUnambiguously) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"共找到2个图框", "\"共找到2个图框\""},
        {"a \"b\" c", "\"a \\\"b\\\" c\""},
        {"C:\\plot", "\"C:\\\\plot\""},
        {"一\r\n二\n三\tx", "\"一\\r\\n二\\n三\\tx\""},
        {"\x1b[31mred\x7f\x01", "\"\\x1B[31mred\\x7F\\x01\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::quotedText(c.text), c.quoted) << c.text;
}

} // namespace
