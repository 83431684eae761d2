#include "os/Gbk.h"

#include "os/Iconv.h"
#include "os/Utf8.h"

#include <algorithm>

namespace os {

namespace {

// GB 18030 is GBK with four-byte forms for every other character: the same bytes for every GBK
// character, and nothing unconvertible.
constexpr const char* kGbk = "GB18030";

using detail::Converter;

// Opened once per thread and direction: orderings convert texts on every comparison.
Converter& toGbk() {
    thread_local Converter converter(kGbk, "UTF-8");
    return converter;
}

Converter& fromGbk() {
    thread_local Converter converter("UTF-8", kGbk);
    return converter;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string utf8ToGbk(std::string_view utf8) {
    return detail::convert(utf8, toGbk(), [](std::string_view rest, std::string& output) {
        output += rest.front();
        return std::size_t{1};
    });
}

std::string gbkToUtf8(std::string_view gbk) {
    return detail::convert(gbk, fromGbk(), &detail::replacementCharacter);
}

std::size_t gbkLength(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t bytes = utf8CharacterLength(utf8, pos);
        length += bytes > 1 ? 2 : 1;
        pos += bytes == 0 ? 1 : bytes;
    }
    return length;
}

std::string gbkTruncate(std::string_view utf8, std::size_t maxBytes) {
    std::size_t length = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t bytes = utf8CharacterLength(utf8, pos);
        const std::size_t width = bytes > 1 ? 2 : 1;
        if (length + width > maxBytes)
            break;
        length += width;
        pos += bytes == 0 ? 1 : bytes;
    }
    return std::string(utf8.substr(0, pos));
}

int gbkCompare(std::string_view a, std::string_view b) {
    // Equal characters have equal GBK forms, so only the tails from the first character that
    // differs need converting.
    std::size_t same = static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
    const auto insideCharacter = [](std::string_view text, std::size_t pos) {
        return pos < text.size() && isContinuationByte(text[pos]);
    };
    while (same > 0 && (insideCharacter(a, same) || insideCharacter(b, same)))
        --same;
    const std::string gbkA = utf8ToGbk(a.substr(same));
    const std::string gbkB = utf8ToGbk(b.substr(same));
    // std::string compares its bytes as unsigned (char_traits<char>::compare is memcmp).
    const int order = gbkA.compare(gbkB);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace os
