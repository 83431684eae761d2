#pragma once
// A text as the host's listings on the transcript show it: in double quotes, with a backslash before
// a double quote or a backslash, and carriage returns, line feeds and tabs written as \r, \n and \t,
// so that a text of several lines stays on the one line that names it.

#include <string>
#include <string_view>

namespace shared {

std::string quotedText(std::string_view text);

} // namespace shared
