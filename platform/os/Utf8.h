#pragma once
// UTF-8 byte sequences: where characters begin and end, whether a text is well formed, and the
// bytes of a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// The byte length of the well-formed character that starts at `pos` (1 to 4), or 0 when the bytes
// there are not one (a stray continuation byte, a truncated or overlong sequence, a surrogate).
std::size_t utf8CharacterLength(std::string_view text, std::size_t pos);

bool isValidUtf8(std::string_view text);

// Appends the UTF-8 bytes of a character.
void appendUtf8(std::string& out, char32_t code);

} // namespace os
