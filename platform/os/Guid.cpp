/*
 * Fills a GUID from 16 bytes of the kernel's random source, marked as a version 4 GUID, and tests
 * a GUID for all-zero fields.
 */
#include "os/Guid.h"

#include <algorithm>
#include <sys/random.h>

namespace os {

bool Guid::isNull() const {
    return data1 == 0 && data2 == 0 && data3 == 0 &&
           std::ranges::all_of(data4, [](auto b) { return b == 0; });
}

Guid newGuid() {
    std::array<std::uint8_t, 16> bytes{};
    // A failed or short read gives the null GUID, never a partly random one.
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        return {};
    Guid guid;
    // Bytes 0 to 3 form data1 most significant first, so bytes 12 34 56 78 give 0x12345678.
    guid.data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                 static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
    guid.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    // Version 4 and the standard variant mark a random GUID.
    guid.data3 = static_cast<std::uint16_t>(0x4000 | ((bytes[6] & 0x0F) << 8) | bytes[7]);
    std::copy(bytes.begin() + 8, bytes.end(), guid.data4.begin());
    guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);
    return guid;
}

} // namespace os
