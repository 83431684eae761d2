/*
 * Converts between UTF-8 and UTF-16 one character at a time. utf8CharacterLength checks each UTF-8
 * sequence before it is decoded, and surrogate range tests pair the UTF-16 units. Each malformed
 * byte and each unpaired surrogate becomes one U+FFFD.
 */
#include "os/Utf16.h"

#include "os/Utf8.h"

namespace os {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t decodeUtf8(std::string_view text, std::size_t pos, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    if (length == 1)
        return byte(0);
    // Keeps the lead byte's low 7 minus length bits: for a three-byte lead 0xE2, 0xFF >> 4 is
    // 0x0F, leaving 0x2.
    char32_t code = byte(0) & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (byte(i) & 0x3F);
    return code;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = utf8CharacterLength(utf8, pos);
        const char32_t code = length == 0 ? kReplacement : decodeUtf8(utf8, pos, length);
        pos += length == 0 ? 1 : length;
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // Characters above U+FFFF become a surrogate pair. For U+1F600, subtracting 0x10000
            // leaves 0xF600, giving high 0xD800 + 0x3D = 0xD83D and low 0xDC00 + 0x200 = 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // A high surrogate combines only with a low one directly after it, and the pair consumes
        // both units.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace os
