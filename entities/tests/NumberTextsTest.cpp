// The number texts the entity families write: fixed decimals, whole numbers and formats from the code.

#include "entities/NumberTexts.h"

#include "testing/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Text from outside can never be a format: only string literals make one.
static_assert(!std::is_constructible_v<FCFormat, const char*>);
static_assert(!std::is_constructible_v<FCFormat, std::string>);

class NumberTexts : public testsupport::InEachNumberLocale {};

TEST_P(NumberTexts, AreWrittenTheSameInEveryLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1.005, 2, "1.00"}, // really 1.00499999...
        {0.125, 2, "0.13"}, // an exact half goes away from zero
        {-2.5, 0, "-3"},    {1.5, 6, "1.500000"}, {1.5, 7, ""}, {1.5, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToStr(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(FormatString("%s=%.2f (%d)", "W", 1.5, 3), "W=1.50 (3)");
    EXPECT_EQ(FormatString("plain"), "plain");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTexts, ::testing::ValuesIn(testsupport::kNumberTextLocales));

} // namespace
