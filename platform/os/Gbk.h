#pragma once
// The Chinese double-byte code page (GBK) where the system's behaviour depends on its bytes: the
// byte length of a text (widths, limits, column sizes), truncation on character boundaries, the
// order of texts compared by their bytes (Chinese roughly by pinyin), and conversion both ways.
// Texts are UTF-8 everywhere else.

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// The UTF-8 text in GBK. Characters outside GBK take their four-byte form of the code page's
// superset (GB 18030), so no text is lost; bytes that are not UTF-8 are kept as they are.
std::string utf8ToGbk(std::string_view utf8);
// The GBK (or GB 18030) text in UTF-8; bytes that form no character become U+FFFD.
std::string gbkToUtf8(std::string_view gbk);

// The text's length in GBK bytes: an ASCII character counts 1, every other character 2 (a byte
// that is not UTF-8 counts 1).
std::size_t gbkLength(std::string_view utf8);
// The longest head of the text of whole characters whose GBK length is at most maxBytes.
std::string gbkTruncate(std::string_view utf8, std::size_t maxBytes);

// Compares the GBK forms of two texts byte by byte (unsigned), a shorter head first: negative
// when a sorts before b, 0 when equal, positive after.
int gbkCompare(std::string_view a, std::string_view b);

} // namespace os
