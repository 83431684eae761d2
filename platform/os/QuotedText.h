#pragma once
// A text as the host's listings on the transcript show it: in double quotes, with a backslash before
// a double quote or a backslash, carriage returns, line feeds and tabs written as \r, \n and \t and
// other control characters as \x and two hexadecimal digits, so that a text of several lines stays
// on the one line that names it and no control character reaches the screen.

#include <string>
#include <string_view>

namespace os {

std::string quotedText(std::string_view text);

} // namespace os
