#pragma once
// How a value travels as text, in the forms a record's items are written in wherever they are kept
// as texts (settings files, configuration rows): integers "%d", yes/no "1" or "0", reals in fixed
// point. Reading is forgiving: a text without a number in front reads as 0.

#include "toolkit/KQT.h"

#include "os/NumberText.h"

#include <cstdint>
#include <string>

namespace trelmo {

// How a member of type T travels as text: the form it is written in and how a text reads back.
template <class T> struct FieldForm;

template <> struct FieldForm<std::string> {
    static std::string write(const std::string& value) { return value; }
    static std::string read(const std::string& text) { return text; }
};

// "%d"; a text without a number in front reads as 0.
template <> struct FieldForm<int> {
    static std::string write(int value) { return KQT::int2str(value); }
    static int read(const std::string& text) { return os::parseInt(text); }
};

// "%d"; the parsed int's low 16 bits.
template <> struct FieldForm<std::int16_t> {
    static std::string write(std::int16_t value) { return KQT::int2str(value); }
    static std::int16_t read(const std::string& text) {
        return static_cast<std::int16_t>(os::parseInt(text));
    }
};

// "1" or "0"; any text whose number is not 0 reads as set.
template <> struct FieldForm<bool> {
    static std::string write(bool flag) { return KQT::bool2str(flag); }
    static bool read(const std::string& text) { return os::parseInt(text) != 0; }
};

// A real in fixed point with that many decimals.
template <int decimals> struct Decimals {
    static std::string write(double value) { return KQT::double2str(value, decimals); }
    static double read(const std::string& text) { return os::parseDouble(text); }
};

} // namespace trelmo
