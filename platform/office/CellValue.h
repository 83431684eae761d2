#pragma once
// The value of one spreadsheet cell as automation hands it out: empty, a text, a number or a
// boolean, and its conversion to text.

#include <string>
#include <variant>

namespace office {

class CellValue {
public:
    enum class Kind { Empty, Text, Number, Boolean };

    CellValue() = default;
    // An empty text empties the cell, as writing "" into a spreadsheet cell does.
    static CellValue text(std::string text);
    static CellValue number(double value);
    static CellValue boolean(bool value);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    // The text of a Text value, else "".
    const std::string& text() const;
    // The number of a Number value, else 0.
    double number() const;
    // The flag of a Boolean value, else false.
    bool boolean() const;

    // The automation run time's standard conversion to text: "" for empty, a text unchanged, a number
    // with up to 15 significant digits ("12.5", "3", "1E+15", "1E-05"), a boolean as "-1" or "0".
    std::string toText() const;

    bool operator==(const CellValue&) const = default;

private:
    std::variant<std::monostate, std::string, double, bool> m_value;
};

} // namespace office
