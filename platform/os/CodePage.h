#pragma once
// Texts in the code page of a file written elsewhere (a DXF file's $DWGCODEPAGE), converted to
// UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace os {

// The text, in the code page iconv knows by that name ("CP1252", "GBK"), in UTF-8; bytes that form
// no character become U+FFFD. Nothing when iconv does not know the code page.
std::optional<std::string> codePageToUtf8(std::string_view text, const std::string& codePage);

} // namespace os
