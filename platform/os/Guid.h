#pragma once
// Globally unique identifiers: 128 random bits in the host's field layout.

#include <array>
#include <cstdint>

namespace os {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    bool isNull() const;
};

// A new random (version 4) GUID; the null GUID when no randomness is available.
Guid newGuid();

} // namespace os
