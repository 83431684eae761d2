#include "os/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace os {
namespace {

// A double m * 2^e never has more than 1074 digits after the decimal point (the smallest
// subnormal is 2^-1074), so its full decimal expansion is finite and exact.
constexpr int kMostFractionDigits = 1074;
// Room for the integer part of the largest double (309 digits) and the point.
constexpr int kIntegerPartRoom = 312;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Adds one unit in the last place to a string of digits that may hold a decimal point.
void incrementLastDigit(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Power of ten of the leading significant digit of a decimal mantissa ("0.004" gives -3, "120.5"
// gives 2), plus the explicit exponent; tells an overflow from an underflow.
long long leadingDecimalExponent(std::string_view mantissa, long long explicitExponent) {
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return 0;
    const long long position = first < point ? static_cast<long long>(point - first) - 1
                                             : static_cast<long long>(point) - static_cast<long long>(first);
    return position + explicitExponent;
}

} // namespace

std::string formatFixed(double value, int decimals) {
    decimals = std::max(decimals, 0);
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Print the exact value with at least one digit beyond the kept ones; with every digit exact,
    // "the next digit is 5 or more" is precisely "at or above the half", so ties go away from zero
    // and nothing depends on how the C library would round.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int exactDigits =
        std::clamp(std::numeric_limits<double>::digits - exponent, 0, kMostFractionDigits);
    const int precision = std::max(decimals + 1, exactDigits);
    std::string digits(static_cast<size_t>(kIntegerPartRoom + precision), '\0');
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                       std::chars_format::fixed, precision);
    digits.resize(static_cast<size_t>(written.ptr - digits.data()));

    const size_t point = digits.find('.');
    const char nextDigit = digits[point + 1 + static_cast<size_t>(decimals)];
    digits.resize(decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals));
    if (nextDigit >= '5')
        incrementLastDigit(digits);
    return negative ? "-" + digits : digits;
}

std::string formatShortest(double value) {
    // Shortest round trip in fixed notation: at most the integer part of the largest double, or the
    // point and the significant digits of the smallest.
    std::string digits(static_cast<size_t>(kIntegerPartRoom + kMostFractionDigits), '\0');
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    digits.resize(static_cast<size_t>(written.ptr - digits.data()));
    return digits;
}

double parseDouble(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const size_t mantissaBegin = i;
    size_t digitCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digitCount;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digitCount;
    if (digitCount == 0)
        return 0.0;
    const size_t mantissaEnd = i;

    // An exponent belongs to the number only when at least one digit follows its letter and sign.
    long long explicitExponent = 0;
    size_t end = mantissaEnd;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                explicitExponent = std::min(explicitExponent * 10 + (text[j] - '0'), 1'000'000'000LL);
            if (negativeExponent)
                explicitExponent = -explicitExponent;
            end = j;
        }
    }

    double magnitude = 0.0;
    const auto parsed = std::from_chars(text.data() + mantissaBegin, text.data() + end, magnitude);
    if (parsed.ec == std::errc::result_out_of_range) {
        const auto mantissa = text.substr(mantissaBegin, mantissaEnd - mantissaBegin);
        magnitude = leadingDecimalExponent(mantissa, explicitExponent) >= 0
                        ? std::numeric_limits<double>::infinity()
                        : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

int parseInt(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const size_t digitsBegin = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digitsBegin)
        return 0;

    long long magnitude = 0;
    const auto parsed = std::from_chars(text.data() + digitsBegin, text.data() + i, magnitude);
    if (parsed.ec == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<long long>::max();
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace os
