#include "cad/dxf/DxfCodePage.h"

#include "cad/TrimmedText.h"
#include "os/CodePage.h"
#include "os/Gbk.h"
#include "os/Utf8.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace cad {

namespace {

// The first version whose texts are UTF-8.
constexpr std::string_view kUtf8Version = "AC1021";

// The value of a header variable (its name's line, a group code, the value); empty when the
// header does not set it.
std::string headerValue(std::string_view text, std::string_view variable) {
    const std::string_view header = text.substr(0, text.find("ENDSEC"));
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < header.size();) {
        const std::size_t end = std::min(header.find('\n', start), header.size());
        lines.push_back(trimmed(header.substr(start, end - start)));
        start = end + 1;
    }
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == variable)
            return std::string(lines[i + 2]);
    return {};
}

// The name iconv knows a DXF code page by: ANSI_1252 and DOS850 are CP1252 and CP850; others
// (ISO8859-1) as they are.
std::string iconvName(std::string codePage) {
    std::ranges::transform(codePage, codePage.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const std::string_view prefix : {"ANSI_", "DOS"})
        if (codePage.starts_with(prefix))
            return "CP" + codePage.substr(prefix.size());
    return codePage;
}

} // namespace

std::string dxfTextInUtf8(std::string_view text) {
    const std::string version = headerValue(text, "$ACADVER");
    const std::string codePage = headerValue(text, "$DWGCODEPAGE");
    if (version.size() == kUtf8Version.size() && version < kUtf8Version && !codePage.empty())
        if (std::optional<std::string> decoded = os::codePageToUtf8(text, iconvName(codePage)))
            return *decoded;
    return os::isValidUtf8(text) ? std::string(text) : os::gbkToUtf8(text);
}

} // namespace cad
