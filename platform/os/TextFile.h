#pragma once
// Reading the project's text files (INI files, the project pointer). Files written on the other
// platform are in GBK; ours are UTF-8. A file whose bytes are not valid UTF-8 is decoded as GBK,
// so project folders from either platform open unchanged.

#include <string>
#include <string_view>

namespace os {

// The file's text in UTF-8, a leading UTF-8 byte-order mark dropped. False when it cannot be read.
bool readTextFile(std::string_view path, std::string& text);

// The same decision for bytes already read.
std::string decodeProjectText(std::string_view bytes);

} // namespace os
