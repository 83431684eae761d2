#pragma once
// Conversions between UTF-8 and UTF-16 as the host's wide-character conversions make them: what
// does not form a character (a byte that is not UTF-8, a lone surrogate) becomes U+FFFD.

#include <string>
#include <string_view>

namespace os {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace os
