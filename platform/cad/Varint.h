#pragma once
// Unsigned numbers in as few bytes as they need: seven bits a byte, low bits first, the high bit
// set on every byte but the last. Signed numbers go through the zigzag mapping first, so small
// negative numbers stay short too. Reading is checked: a number cut short, or one longer than
// 64 bits can hold, is refused.

#include <cstddef>
#include <cstdint>

namespace cad::varint {

// The most bytes a 64-bit number takes.
inline constexpr std::size_t kMaxBytes = 10;

template <class Bytes> void put(Bytes& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<typename Bytes::value_type>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<typename Bytes::value_type>(value));
}

// Reads one number from [pos, end) and moves pos past it; false (pos unmoved) when the bytes do
// not hold a whole one.
inline bool take(const std::uint8_t*& pos, const std::uint8_t* end, std::uint64_t& value) {
    std::uint64_t result = 0;
    const std::uint8_t* at = pos;
    for (unsigned shift = 0; shift < 64; shift += 7) {
        if (at == end)
            return false;
        const std::uint8_t byte = *at++;
        // The tenth byte holds the top bit only.
        if (shift == 63 && byte > 1)
            return false;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            pos = at;
            value = result;
            return true;
        }
    }
    return false;
}

inline constexpr std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

inline constexpr std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

} // namespace cad::varint
