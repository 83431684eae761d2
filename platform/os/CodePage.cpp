/*
 * Converts text from the named code page to UTF-8 through iconv, and returns nothing when no
 * converter for that name is usable.
 */
#include "os/CodePage.h"

#include "os/Iconv.h"

namespace os {

std::optional<std::string> codePageToUtf8(std::string_view text, const std::string& codePage) {
    detail::Converter converter("UTF-8", codePage.c_str());
    if (!converter.usable())
        return std::nullopt;
    return detail::convert(text, converter, &detail::replacementCharacter);
}

} // namespace os
