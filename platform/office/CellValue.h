#pragma once
// The value of one spreadsheet cell as automation hands it out: empty, a text, a number, a
// boolean or a date, and its conversion to text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace office {

class CellValue {
public:
    enum class Kind { Empty, Text, Number, Boolean, Date };

    CellValue() = default;
    // An empty text empties the cell, as writing "" into a spreadsheet cell does.
    static CellValue text(std::string text);
    static CellValue number(double value);
    static CellValue boolean(bool value);
    // A date and time as the spreadsheet keeps it: days since 1899-12-31 (serial 1 is 1900-01-01,
    // and 60 the 29 February 1900 the spreadsheet counts), the time of day as the fraction.
    static CellValue date(double serial);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    // The text of a Text value, else "".
    const std::string& text() const;
    // The number of a Number value, the serial of a Date value, else 0.
    double number() const;
    // The flag of a Boolean value, else false.
    bool boolean() const;

    // The automation run time's standard conversion to text: "" for empty, a text unchanged, a number
    // with up to 15 significant digits ("12.5", "3", "1E+15", "1E-05"), a boolean as "-1" or "0".
    // A date reads in one fixed form whatever file it came from and whatever the locale:
    // "2024-01-05", "2024-01-05 08:30:00", or "08:30:00" for a time without a day; a serial
    // outside 1900-01-01 to 9999-12-31 reads as its number.
    std::string toText() const;

    bool operator==(const CellValue&) const = default;

private:
    struct DateSerial {
        double serial;
        bool operator==(const DateSerial&) const = default;
    };
    std::variant<std::monostate, std::string, double, bool, DateSerial> m_value;
};

// The serial of a date written as ISO 8601 text ("2024-01-05", "2024-01-05T08:30:00.000"), as
// XML spreadsheets and some .xlsx cells keep dates; nothing when the text is no such date.
std::optional<double> isoDateSerial(std::string_view text);

// Days between the serials of the two date systems of spreadsheet files: a file that counts from
// 1904 gives its serials this much smaller.
constexpr double k1904Offset = 1462;

} // namespace office
