#include "os/NumberText.h"
#include "testing/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using testsupport::ScopedGlobalLocale;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct FormatCase {
    double value;
    int decimals;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    // Exact halves go away from zero.
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.5, 0, "1"},
    {-0.5, 0, "-1"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {123456789.125, 2, "123456789.13"},
    // Decimal texts that are not exact halves in binary round by their true value.
    {2.675, 2, "2.67"},
    {1.005, 2, "1.00"},
    {123456789.1234565, 6, "123456789.123456"},
    // Carries run through the point and add a digit.
    {9.9996, 3, "10.000"},
    {999.5, 0, "1000"},
    // A negative value keeps its sign when it rounds to zero.
    {-0.0000004, 6, "-0.000000"},
    {-0.0, 2, "-0.00"},
    {0.0, 3, "0.000"},
    // Extremes of the double range and digits beyond the double's precision.
    {1e22, 0, "10000000000000000000000"},
    {5e-324, 3, "0.000"},
    {0.1, 20, "0.10000000000000000555"},
    {3.14159, 7, "3.1415900"},
    {3.14159, -1, "3"},
    {kInf, 2, "inf"},
    {-kInf, 2, "-inf"},
    {std::nan(""), 2, "nan"},
};

struct ShortestCase {
    double value;
    const char* expected;
};

const ShortestCase kShortestCases[] = {
    {300, "300"},
    {2.5, "2.5"},
    {1.0 / 300, "0.0033333333333333335"},
    {1.0 / 300000, "0.0000033333333333333333"},
    {0.1, "0.1"},
    {-0.0, "-0"},
    {1e22, "10000000000000000000000"},
    {1e-20, "0.00000000000000000001"},
    {kInf, "inf"},
    {-kInf, "-inf"},
};

struct DoubleParseCase {
    const char* text;
    double expected;
};

const DoubleParseCase kDoubleParseCases[] = {
    {"  12abc", 12.0},  {"2.7", 2.7},    {"", 0.0},       {"-", 0.0},           {".5", 0.5},
    {"1e3x", 1000.0},   {"abc", 0.0},    {"12.", 12.0},   {"-2.5e-3", -0.0025}, {"+7", 7.0},
    {"+-7", 0.0},       {"\t\n 3", 3.0}, {"1e", 1.0},     {"1e+", 1.0},         {"1,5", 1.0},
    {"inf", 0.0},       {"0x10", 0.0},   {"1e400", kInf}, {"-1e400", -kInf},    {"1e-400", 0.0},
    {"0.000e999", 0.0}, {".", 0.0},
};

struct IntParseCase {
    const char* text;
    int expected;
};

const IntParseCase kIntParseCases[] = {
    {"  12abc", 12},
    {"2.7", 2},
    {"", 0},
    {"-", 0},
    {".5", 0},
    {"1e3x", 1},
    {"abc", 0},
    {"-42", -42},
    {"+7", 7},
    {"+-7", 0},
    {"99999999999", kIntMax},
    {"-99999999999", kIntMin},
    {"-2147483648", kIntMin},
    {"123456789012345678901234567890", kIntMax},
};

// Every table runs under the classic locale and under one whose decimal point is a comma: the
// results must not differ.
using NumberTextInLocale = testsupport::InEachNumberLocale;

TEST_P(NumberTextInLocale, FormatsFixedPointWithHalvesAwayFromZero) {
    for (const auto& c : kFormatCases)
        EXPECT_EQ(os::formatFixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

// Every digit the value needs: read back, the text gives the same double.
TEST_P(NumberTextInLocale, FormatsTheShortestFixedPointThatReadsBackAsTheSameValue) {
    for (const auto& c : kShortestCases) {
        EXPECT_EQ(os::formatShortest(c.value), c.expected) << c.value;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(os::parseDouble(os::formatShortest(c.value)), c.value) << c.value;
        }
    }
    // The smallest double: its one significant digit far behind the point.
    EXPECT_EQ(os::formatShortest(5e-324), "0." + std::string(323, '0') + "5");
}

TEST_P(NumberTextInLocale, ParsesRealsAsAtofInTheCLocale) {
    for (const auto& c : kDoubleParseCases)
        EXPECT_EQ(os::parseDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST_P(NumberTextInLocale, ParsesIntegersAsAtoiInTheCLocale) {
    for (const auto& c : kIntParseCases)
        EXPECT_EQ(os::parseInt(c.text), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTextInLocale, ::testing::ValuesIn(testsupport::kNumberTextLocales));

TEST(NumberText, NegativeZeroParsesWithItsSign) {
    EXPECT_TRUE(std::signbit(os::parseDouble("-0")));
    EXPECT_TRUE(std::signbit(os::parseDouble("-1e-400")));
}

TEST(NumberText, FormattingIgnoresTheFloatingPointRoundingMode) {
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : kFormatCases)
            EXPECT_EQ(os::formatFixed(c.value, c.decimals), c.expected) << c.value << " in mode " << mode;
    }
    std::fesetround(saved);
}

} // namespace
