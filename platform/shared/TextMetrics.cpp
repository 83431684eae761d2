#include "shared/TextMetrics.h"

#include <cstddef>

namespace shared {

namespace {

constexpr char32_t kFirstFullWidth = 0x2E80;

// Decodes the UTF-8 sequence at `pos` and moves past it; an invalid sequence gives its first byte
// as the character and moves one byte on.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length <= 1 || pos + length > text.size()) {
        ++pos;
        return lead;
    }
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    pos += length;
    return code;
}

} // namespace

TextSize textExtentsModel(std::string_view text, double height, double widthFactor) {
    double advances = 0;
    for (std::size_t pos = 0; pos < text.size();)
        advances += nextCharacter(text, pos) >= kFirstFullWidth ? 2 : 1;
    return {advances * height * widthFactor, height};
}

} // namespace shared
