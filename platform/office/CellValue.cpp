#include "office/CellValue.h"

#include "os/NumberText.h"

#include <cmath>

namespace office {

namespace {

// Drops the zeros after the point, and the point itself when nothing follows it.
std::string trimFraction(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

constexpr int kSignificantDigits = 15;

// Like printf's "%.15G" with the exponent written as the automation run time writes it ("E+15").
std::string generalNumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : os::formatFixed(value, 0);
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Rounding to 15 digits can carry into the next power of ten (9.9999999999999999 -> 10).
    const std::string scaled =
        os::formatFixed(std::fabs(value) / std::pow(10.0, exponent), kSignificantDigits - 1);
    if (scaled.rfind("10", 0) == 0)
        ++exponent;
    if (exponent >= -4 && exponent < kSignificantDigits)
        return trimFraction(os::formatFixed(value, std::max(0, kSignificantDigits - 1 - exponent)));
    std::string mantissa =
        trimFraction(os::formatFixed(value / std::pow(10.0, exponent), kSignificantDigits - 1));
    const std::string digits = std::to_string(std::abs(exponent));
    return mantissa + (exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

} // namespace

CellValue CellValue::text(std::string text) {
    CellValue value;
    if (!text.empty())
        value.m_value = std::move(text);
    return value;
}

CellValue CellValue::number(double number) {
    CellValue value;
    value.m_value = number;
    return value;
}

CellValue CellValue::boolean(bool flag) {
    CellValue value;
    value.m_value = flag;
    return value;
}

const std::string& CellValue::text() const {
    static const std::string none;
    const auto* text = std::get_if<std::string>(&m_value);
    return text ? *text : none;
}

double CellValue::number() const {
    const auto* number = std::get_if<double>(&m_value);
    return number ? *number : 0.0;
}

bool CellValue::boolean() const {
    const auto* flag = std::get_if<bool>(&m_value);
    return flag && *flag;
}

std::string CellValue::toText() const {
    switch (kind()) {
    case Kind::Text:
        return text();
    case Kind::Number:
        return generalNumberText(number());
    case Kind::Boolean:
        return boolean() ? "-1" : "0";
    case Kind::Empty:
        break;
    }
    return {};
}

} // namespace office
