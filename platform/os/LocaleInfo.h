#pragma once
// The system locale's number settings (the host's locale information of the system default
// locale), fixed so that number boxes behave the same on every machine: decimal point ".",
// thousands separator "," and 2 currency digits.

#include <string>

namespace os {

// The host's locale-information items that the system reads.
enum LocaleItem : int {
    LocaleSDecimal = 0x000E,
    LocaleSThousand = 0x000F,
    LocaleICurrDigits = 0x0019,
};

// The item's text; empty for an item not listed above.
inline std::string systemLocaleInfo(LocaleItem item) {
    switch (item) {
    case LocaleSDecimal:
        return ".";
    case LocaleSThousand:
        return ",";
    case LocaleICurrDigits:
        return "2";
    }
    return {};
}

} // namespace os
