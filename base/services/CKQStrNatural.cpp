// CKQStr's natural order of texts that hold numbers, and numbered texts.

#include "services/CKQStr.h"

#include "services/WhiteSpace.h"

#include "os/AsciiCase.h"
#include "os/Gbk.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kSameNumber = 1e-6;

bool isDigitByte(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberByte(char c) {
    return isDigitByte(c) || c == '.';
}

bool hasDigit(std::string_view text) {
    return std::ranges::any_of(text, isDigitByte);
}

std::size_t firstDigit(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::find_if(text, isDigitByte) - text.begin());
}

// How many bytes the number at the front of the text takes as the C library reads it: blanks,
// sign, digits with a point, and an exponent when digits follow its "e"; 0 when none is there.
std::size_t numberPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && trelmo::services::isWhiteSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissa = i;
    while (i < text.size() && isDigitByte(text[i]))
        ++i;
    std::size_t digits = i - mantissa;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && isDigitByte(text[i]))
            ++i;
        digits += i - fraction;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponent = j;
        while (j < text.size() && isDigitByte(text[j]))
            ++j;
        if (j > exponent)
            i = j;
    }
    return i;
}

// Text pieces in the order of their GBK bytes, a byte below 0x80 before one above; 1 when a comes
// first, -1 when b does.
int compareTextPieces(std::string a, std::string b, bool ignoreCase) {
    if (ignoreCase) {
        a = os::upperAscii(std::move(a));
        b = os::upperAscii(std::move(b));
    }
    return -os::gbkCompare(a, b);
}

int compareNumberPieces(const std::string& a, const std::string& b) {
    const double difference = os::parseDouble(a) - os::parseDouble(b);
    if (difference > kSameNumber)
        return -1;
    if (difference < -kSameNumber)
        return 1;
    return 0;
}

// The number text of IncreaseStrDigit's exponent form: a mantissa of up to seven significant
// digits without trailing zeros (at least one after the point), "E", the exponent's sign and its
// digits without leading zeros ("0" for a zero exponent). Rounded half away from zero, as every
// real the system writes.
std::string exponentForm(double magnitude) {
    int exponent = 0;
    std::string digits = "0000000";
    if (magnitude != 0) {
        // The exact expansion gives the first significant digit and those after it.
        const std::string exact = os::formatFixed(magnitude, 1100);
        const std::size_t point = exact.find('.');
        const std::size_t first = exact.find_first_not_of("0.");
        exponent = first < point ? static_cast<int>(point - first) - 1
                                 : static_cast<int>(point) - static_cast<int>(first);
        std::string significant;
        for (std::size_t i = first; i < exact.size() && significant.size() < 8; ++i)
            if (exact[i] != '.')
                significant += exact[i];
        significant.resize(8, '0');
        const bool roundUp = significant[7] >= '5';
        digits = significant.substr(0, 7);
        if (roundUp) {
            int i = 6;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i < 0) {
                digits = "1000000";
                ++exponent;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
    }
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    while (mantissa.ends_with('0'))
        mantissa.pop_back();
    if (mantissa.ends_with('.'))
        mantissa += '0';
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

// Bytes before the point, or all of them when there is none.
std::size_t integerWidth(const std::string& number) {
    return std::min(number.find('.'), number.size());
}

void quickSort(cad::StringArray& items, std::size_t first, std::size_t last) {
    // The pivot leaves a gap that the elements found from either end fill in turn. The middle element
    // is the pivot, so sorted input (the usual case) is not the quadratic worst case; the smaller side
    // recurses and the larger one loops, so no input can exhaust the stack.
    while (first < last) {
        std::swap(items[first], items[first + (last - first) / 2]);
        std::string pivot = items[first];
        std::size_t i = first;
        std::size_t j = last;
        while (i < j) {
            while (i < j && CKQStr::CompareTowStr(items[j], pivot, 0) != 1)
                --j;
            items[i] = items[j];
            while (i < j && CKQStr::CompareTowStr(items[i], pivot, 0) != -1)
                ++i;
            items[j] = items[i];
        }
        items[i] = std::move(pivot);
        if (i - first < last - i) {
            if (i > first)
                quickSort(items, first, i - 1);
            first = i + 1;
        } else {
            quickSort(items, i + 1, last);
            if (i == first)
                break;
            last = i - 1;
        }
    }
}

} // namespace

std::string CKQStr::SplitOne(std::string& text) {
    std::string piece;
    if (text.empty())
        return piece;
    if (IsDigit(text) || !hasDigit(text)) {
        std::swap(piece, text);
        return piece;
    }
    std::size_t length = 0;
    if (isNumberByte(text[0])) {
        while (length < text.size() && isNumberByte(text[length]))
            ++length;
    } else {
        length = firstDigit(text);
    }
    piece = text.substr(0, length);
    text.erase(0, length);
    return piece;
}

int CKQStr::SplitStrInTwoPart(std::string& rest, std::string& number, const std::string& text) {
    const std::string trimmed = trelmo::services::trimmed(text);
    if (trimmed.empty())
        return 0;
    std::size_t leading = 0;
    std::size_t trailing = std::string::npos;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (IsDigit(trimmed.substr(0, i)))
            leading = i;
        if (IsDigit(trimmed.substr(i))) {
            trailing = i;
            break;
        }
    }
    if (leading >= 1) {
        number = trimmed.substr(0, leading);
        rest = trimmed.substr(leading);
        return 1;
    }
    if (trailing != std::string::npos) {
        number = trimmed.substr(trailing);
        rest = trimmed.substr(0, trailing);
        return 1;
    }
    number.clear();
    rest = trimmed;
    return 0;
}

int CKQStr::SplitStrToArray(cad::StringArray& items, const char* text) {
    std::string rest = text ? text : "";
    if (rest.empty())
        return 0;
    while (!rest.empty()) {
        if (IsDigit(rest) || !hasDigit(rest)) {
            items.push_back(std::move(rest));
            break;
        }
        // A leading number is cut at the end of its own text, whatever its formatted form, so
        // leading zeros, a plus sign or a number of value 0 cannot repeat a piece or loop.
        std::size_t length = numberPrefixLength(rest);
        if (length > 0) {
            const double value = os::parseDouble(rest.substr(0, length));
            items.push_back(std::fabs(value) > kSameNumber ? FormatDouble(value) : rest.substr(0, length));
        } else {
            length = firstDigit(rest);
            items.push_back(rest.substr(0, length));
        }
        rest.erase(0, length);
    }
    return 1;
}

int CKQStr::CompareTowStr(const std::string& a, const std::string& b, int exact) {
    if ((exact == 0 && os::equalsIgnoringCase(a, b)) || (exact == 1 && a == b))
        return 0;
    if (!a.empty() && b.empty())
        return 1;
    if (a.empty() && !b.empty())
        return -1;
    std::string restA = a;
    std::string restB = b;
    while (true) {
        const std::string pieceA = SplitOne(restA);
        const std::string pieceB = SplitOne(restB);
        const bool numberA = IsDigit(pieceA) != 0;
        const bool numberB = IsDigit(pieceB) != 0;
        int order = 0;
        if (numberA != numberB)
            order = numberA ? 1 : -1;
        else if (numberA)
            order = compareNumberPieces(pieceA, pieceB);
        else
            order = compareTextPieces(pieceA, pieceB, exact == 0);
        if (order != 0)
            return order;
        if (pieceA.empty() || pieceB.empty())
            return 0;
    }
}

void CKQStr::SortStrArray(cad::StringArray& items) {
    if (items.size() > 1)
        quickSort(items, 0, items.size() - 1);
}

void CKQStr::SortStrArrByEndDigit(cad::StringArray& items, int ascending) {
    struct Key {
        std::string name;
        double number = 0;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (const std::string& item : items) {
        const std::string trimmed = trelmo::services::trimmed(item);
        std::string rest;
        std::string number;
        if (SplitStrInTwoPart(rest, number, trimmed) && trimmed.starts_with(rest))
            keys.push_back({rest, os::parseDouble(number)});
        else
            keys.push_back({trimmed, 0});
    }
    const auto outOfOrder = [ascending](const Key& first, const Key& second) {
        const int names = os::gbkCompare(first.name, second.name);
        if (ascending)
            return names > 0 || (names == 0 && first.number > second.number);
        return names < 0 || (names == 0 && first.number < second.number);
    };
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (outOfOrder(keys[i], keys[j])) {
                std::swap(keys[i], keys[j]);
                std::swap(items[i], items[j]);
            }
        }
    }
}

std::string CKQStr::IncreaseStrDigit(const std::string& text, double amount, int keepWidth) {
    std::string rest = trelmo::services::trimmed(text);
    if (rest.empty())
        rest = "0";
    std::string prefix;
    double value = 0;
    while (!rest.empty() && !IsDigitFactor(value, rest)) {
        prefix += rest.front();
        rest.erase(0, 1);
    }
    std::string sign;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        sign = rest.substr(0, 1);
        rest.erase(0, 1);
    }
    const bool hasExponent = rest.find_first_of("Ee") != std::string::npos;

    value += amount;
    if (!sign.empty() && value > 0)
        sign = "+";
    else if (!sign.empty() && value < 0)
        sign = "-";
    const double magnitude = std::fabs(value);

    std::string number;
    if (!keepWidth) {
        number = FormatDouble(magnitude);
    } else if (!hasExponent) {
        number = FormatDouble(magnitude);
        if (integerWidth(number) < integerWidth(rest))
            number.insert(0, integerWidth(rest) - integerWidth(number), '0');
    } else {
        number = exponentForm(magnitude);
    }
    return prefix + sign + number;
}
