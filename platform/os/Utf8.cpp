/*
 * Checks UTF-8 by decoding each sequence far enough to reject bad lead bytes, missing continuation
 * bytes, overlong forms, surrogates and values past U+10FFFF. isValidUtf8 walks a whole text with
 * that check and stops at the first failure. appendUtf8 encodes a single code point.
 */
#include "os/Utf8.h"

namespace os {

std::size_t utf8CharacterLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, so they are rejected here
    // along with 0x80 to 0xBF and 0xF5 upward.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as not well formed.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Overlong three- and four-byte forms show up as too small a value: E0 80 80 decodes to 0,
    // below 0x800.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A 0xF4 lead can still go past U+10FFFF: F4 90 80 80 decodes to 0x110000.
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8CharacterLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

// Picks the byte count from the value alone, with no range check, so callers pass a code point up
// to U+10FFFF.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace os
