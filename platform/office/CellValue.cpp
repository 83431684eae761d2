/*
 * Builds cell values of each kind through named constructors, reads them back with defaults for
 * the other kinds, and turns them into text the way the automation run time does. Numbers go
 * through generalNumberText, which picks the fixed or the exponent form from the decimal exponent
 * after rounding to 15 significant digits. Dates go through dateText, which splits the serial into
 * whole days and seconds and counts days from 1899-12-31, with the spreadsheet's extra 29 February
 * 1900 at serial 60. isoDateSerial runs the same day mapping in reverse for ISO text.
 */
#include "office/CellValue.h"

#include "os/NumberText.h"

#include <chrono>
#include <cmath>

namespace office {

namespace {

// Drops the zeros after the point, and the point itself when nothing follows it.
std::string trimFraction(std::string text) {
    // Text without a point, such as "1500", is returned as it is, so its trailing zeros are kept.
    if (text.find('.') == std::string::npos)
        return text;
    // With a point present, the point or a non-zero digit always remains, so find_last_not_of
    // never returns npos here.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

constexpr int kSignificantDigits = 15;

// Like printf's "%.15G" with the exponent written as the automation run time writes it ("E+15").
std::string generalNumberText(double value) {
    // Zero gives "0", negative zero too since -0 == 0; infinities and NaN have no logarithm and go
    // straight to os::formatFixed with no decimals.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : os::formatFixed(value, 0);
    // The decimal exponent of the leading digit: 1234.5 has log10 of about 3.09 and exponent 3,
    // while 0.00012 has about -3.92 and exponent -4.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Rounding to 15 digits can carry into the next power of ten (9.9999999999999999 -> 10).
    const std::string scaled =
        os::formatFixed(std::fabs(value) / std::pow(10.0, exponent), kSignificantDigits - 1);
    // A mantissa scaled into [1, 10) can only start with "10" after such a carry; rfind at
    // position 0 tests just the start.
    if (scaled.rfind("10", 0) == 0)
        ++exponent;
    // Exponents -4 to 14 take the fixed form with just enough decimals for 15 digits: 12.5 has
    // exponent 1, gets 13 decimals and trims to "12.5". 1E+15 and 1E-05 fall outside and take the
    // exponent form.
    if (exponent >= -4 && exponent < kSignificantDigits)
        return trimFraction(os::formatFixed(value, std::max(0, kSignificantDigits - 1 - exponent)));
    // The mantissa is rounded to 14 decimals and trimmed, so 1E+15 gives "1" and 1.5E+20 gives
    // "1.5".
    std::string mantissa =
        trimFraction(os::formatFixed(value / std::pow(10.0, exponent), kSignificantDigits - 1));
    const std::string digits = std::to_string(std::abs(exponent));
    // The exponent always has a sign and at least two digits: -5 gives "E-05" and 100 gives
    // "E+100".
    return mantissa + (exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

constexpr double kLastSerial = 2958466; // 10000-01-01

// A whole number with leading zeros up to the width.
std::string padded(long long value, std::size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// The date form of toText(); times are rounded to the second.
std::string dateText(double serial) {
    // The negated test also sends NaN to the number form, since every comparison with NaN is
    // false.
    if (!(serial >= 0 && serial < kLastSerial))
        return generalNumberText(serial);
    // Rounding the whole serial to seconds first lets a time just before midnight move into the
    // next day: 0.99999999 gives 86400 seconds, one day and 00:00:00.
    const auto seconds = static_cast<long long>(std::llround(serial * 86400));
    const long long days = seconds / 86400;
    const long long time = seconds % 86400;
    const std::string clock =
        padded(time / 3600, 2) + ":" + padded(time / 60 % 60, 2) + ":" + padded(time % 60, 2);
    // A serial below one day reads as a bare time, 0.5 as "12:00:00" and 0 as "00:00:00".
    if (days == 0)
        return clock;
    std::string day;
    if (days == 60) {
        day = "1900-02-29"; // the day the spreadsheet counts in 1900, which was no leap year
    } else {
        // Serials up to 59 count from 1899-12-31, later ones one day earlier to make up for it.
        using namespace std::chrono;
        // For serial 45296, 45295 days after 1899-12-31 is 2024-01-05.
        const year_month_day date{sys_days{1899y / December / 31} +
                                  std::chrono::days{days < 60 ? days : days - 1}};
        day = padded(static_cast<int>(date.year()), 4) + "-" +
              padded(static_cast<unsigned>(date.month()), 2) + "-" +
              padded(static_cast<unsigned>(date.day()), 2);
    }
    // A whole serial reads as the day alone: 45296 gives "2024-01-05" and 45296.25 gives
    // "2024-01-05 06:00:00".
    return time == 0 ? day : day + " " + clock;
}

} // namespace

CellValue CellValue::text(std::string text) {
    CellValue value;
    // Leaving the default monostate makes the result report Kind::Empty and compare equal to
    // CellValue().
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

CellValue CellValue::date(double serial) {
    CellValue value;
    // Wrapping the serial in DateSerial makes a date its own variant alternative, so kind() tells
    // Date from Number although both hold a double.
    value.m_value = DateSerial{serial};
    return value;
}

std::optional<double> isoDateSerial(std::string_view text) {
    // Fixed-width fields: "YYYY-MM-DD", then optionally "THH:MM" and ":SS" and a fraction.
    auto field = [&](std::size_t at, std::size_t width) -> std::optional<int> {
        // A field running past the end or holding a non-digit gives nothing, so "2024-1-05" fails
        // at the month.
        if (at + width > text.size())
            return std::nullopt;
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = field(0, 4);
    const auto m = field(5, 2);
    const auto d = field(8, 2);
    // The day field succeeding proves at least 10 characters, so reading positions 4 and 7 stays
    // inside the text.
    if (!y || !m || !d || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    using namespace std::chrono;
    double serial = 0;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // 1900-02-29 is no calendar date and date.ok() would refuse it, so it is caught first and
    // given serial 60.
    if (*y == 1900 && *m == 2 && *d == 29) {
        serial = 60;
    } else if (date.ok() && *y >= 1899 && *y <= 9999) {
        // Days after 1899-12-31: 1900-01-01 gives 1, earlier dates a negative count. From
        // 1900-03-01, a real count of 60, one is added to give 61, leaving room for serial 60.
        const long long days = (sys_days{date} - sys_days{1899y / December / 31}).count();
        if (days < 0)
            return std::nullopt;
        serial = static_cast<double>(days < 60 ? days : days + 1);
    } else {
        return std::nullopt;
    }
    // Exactly ten characters is a date alone; longer text must carry a time, and other trailing
    // text is refused below.
    if (text.size() == 10)
        return serial;
    const auto hours = field(11, 2);
    const auto minutes = field(14, 2);
    // The size is past 10 here, so text[10] exists; text[13] is read only after the minutes field
    // proved at least 16 characters.
    if (text[10] != 'T' || !hours || !minutes || text[13] != ':' || *hours > 23 || *minutes > 59)
        return std::nullopt;
    double seconds = 0;
    if (text.size() > 16) {
        if (text[16] != ':' || !field(17, 2))
            return std::nullopt;
        seconds = os::parseDouble(text.substr(17));
        // Seconds from 60 up are refused, so the time stays inside its day.
        if (seconds >= 60)
            return std::nullopt;
    }
    // The time becomes a fraction of a day: "T08:30" adds 30600 / 86400, about 0.354.
    return serial + (*hours * 3600 + *minutes * 60 + seconds) / 86400;
}

const std::string& CellValue::text() const {
    // A static empty string lets every kind return a reference without a dangling temporary.
    static const std::string none;
    const auto* text = std::get_if<std::string>(&m_value);
    return text ? *text : none;
}

double CellValue::number() const {
    if (const auto* date = std::get_if<DateSerial>(&m_value))
        return date->serial;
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
    case Kind::Date:
        return dateText(number());
    case Kind::Empty:
        break;
    }
    return {};
}

} // namespace office
