#pragma once
// Test files in UTF-16, built from the independently tested unit conversion rather than from the file
// encoder under test.

#include "os/Utf16.h"

#include <string>
#include <string_view>

namespace testsupport {

// The UTF-8 text as UTF-16 bytes, little- or big-endian, without a byte-order mark.
inline std::string utf16Bytes(std::string_view utf8, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : os::utf8ToUtf16(utf8)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace testsupport
