#pragma once
// XML text in a legacy character set: UTF-8 text converted for a file that declares another
// encoding, and such a file's bytes converted back to UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace office {

// Converts UTF-8 XML text into the character set (an iconv name such as "GB2312"). Characters the
// set lacks become numeric character references ("&#8364;"), so nothing is lost; bytes that are
// not UTF-8 become U+FFFD. Empty when the character set is unknown. Use it only on markup whose
// names are ASCII: a reference is valid in text and attribute values only.
std::optional<std::string> encodeXmlText(std::string_view utf8, const char* charset);

// Converts bytes in the character set to UTF-8; the GB family (GB2312, GBK, CP936) is read as
// GB18030, the set that holds them all. Empty when the set is unknown or the bytes are not in it.
std::optional<std::string> decodeToUtf8(std::string_view bytes, std::string_view charset);

} // namespace office
