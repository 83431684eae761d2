#pragma once
// The texts the entity families write numbers with: fixed decimals, whole numbers, and printf
// formatting in the C locale whose format can only come from the code.

#include <cstddef>
#include <string>
#include <type_traits>

// Fixed point with 0 to 6 decimals, halves away from zero; any other count gives "".
std::string DoubleToStr(double value, int decimals);
std::string IntToStr(int value);

// A printf format written in the code. It can only be made from a string literal, so text from
// outside (a file, a drawing, the user) never becomes a format.
class FCFormat {
public:
    template <std::size_t N> consteval FCFormat(const char (&text)[N]) : m_text(text) {}
    const char* text() const { return m_text; }

private:
    const char* m_text;
};

// printf formatting in the C locale whatever the process locale is.
std::string FCFormatText(const char* format, ...);

// The formatted text. Values are numbers, characters or C strings only.
template <class... Args>
requires((std::is_arithmetic_v<Args> || std::is_pointer_v<Args>)&&...) std::string
    FormatString(FCFormat format, Args... args) {
    return FCFormatText(format.text(), args...);
}
