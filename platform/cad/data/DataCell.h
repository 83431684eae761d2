#pragma once
// One typed cell of a data table. The type numbers are the host's, so callers that compare them
// with literal values get the same answers.

#include <string>
#include <variant>

namespace cad {

enum class DataCellType : int { Unknown = 0, Integer = 1, Real = 2, Text = 3 };

class DataCell {
public:
    DataCell() = default;
    explicit DataCell(int value) : m_value(value) {}
    explicit DataCell(double value) : m_value(value) {}
    explicit DataCell(std::string value) : m_value(std::move(value)) {}
    explicit DataCell(const char* value) : m_value(std::string(value ? value : "")) {}

    // The alternatives of the value are declared in the order of the type numbers.
    DataCellType type() const { return static_cast<DataCellType>(m_value.index()); }
    // Each gives the value of a cell of its type; a cell of another type gives 0 or the empty text.
    int integer() const;
    double real() const;
    const std::string& text() const;

    bool operator==(const DataCell&) const = default;

private:
    std::variant<std::monostate, int, double, std::string> m_value;
};

} // namespace cad
