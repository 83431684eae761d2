#pragma once
// How a value travels as text, in the forms a record's items are written in wherever they are kept
// as texts (settings files, configuration rows): integers "%d", yes/no "1" or "0", reals in fixed
// point. Reading is forgiving: a text without a number in front reads as 0. A declared record's item
// (RecordItems.h) travels in the form of its member's type, a real with the item's decimals.

#include "toolkit/KQT.h"
#include "toolkit/RecordItems.h"

#include "os/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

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

// Whether a member of that kind travels as text.
template <class T>
constexpr bool kHasTextForm =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

namespace fieldform {

// The text's leading number truncated toward zero and held within an int (0 when there is none).
inline int wholeNumber(const std::string& text) {
    const double value = std::trunc(os::parseDouble(text));
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, double{INT_MIN}, double{INT_MAX}));
}

} // namespace fieldform

// An item's member read from its text, a number as the item says.
template <class T> T itemFromText(const std::string& text, const Item& item) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        if (item.number == SettingNumber::Whole)
            return static_cast<T>(fieldform::wholeNumber(text));
        if constexpr (std::is_same_v<T, double>)
            return os::parseDouble(text);
        else
            return FieldForm<T>::read(text);
    }
}

// An item's member as text, a real with the item's decimals.
template <class T> std::string itemText(const T& value, const Item& item) {
    if constexpr (std::is_same_v<T, double>)
        return KQT::double2str(value, item.decimals);
    else
        return FieldForm<T>::write(value);
}

} // namespace trelmo
