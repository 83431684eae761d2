#include "cad/entities/SpecialCharacters.h"

#include "os/Utf8.h"

#include <cctype>

namespace cad {

namespace {

constexpr std::string_view kIntroducer = "%%";
constexpr std::size_t kDigits = 3;
// Numbers below it name control characters, which no text shows.
constexpr char32_t kFirstPrintable = 32;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character of a number code at the start of `rest` (after the "%%"), or 0 when there is none.
char32_t numberedCharacter(std::string_view rest) {
    if (rest.size() < kDigits)
        return 0;
    char32_t code = 0;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (!isDigit(rest[i]))
            return 0;
        code = code * 10 + static_cast<char32_t>(rest[i] - '0');
    }
    return code >= kFirstPrintable ? code : 0;
}

// What the letter code shows (empty for a toggle), or nullptr when the letter is no code.
const char* letterCode(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c':
        return "\u00d8";
    case 'd':
        return "\u00b0";
    case 'p':
        return "\u00b1";
    case '%':
        return "%";
    case 'u':
    case 'o':
    case 'k':
        return "";
    default:
        return nullptr;
    }
}

} // namespace

std::string shownText(std::string_view written) {
    std::string shown;
    shown.reserve(written.size());
    for (std::size_t pos = 0; pos < written.size();) {
        if (written.substr(pos, kIntroducer.size()) == kIntroducer &&
            pos + kIntroducer.size() < written.size()) {
            const std::string_view rest = written.substr(pos + kIntroducer.size());
            if (const char* letter = letterCode(rest.front())) {
                shown += letter;
                pos += kIntroducer.size() + 1;
                continue;
            }
            if (const char32_t code = numberedCharacter(rest)) {
                os::appendUtf8(shown, code);
                pos += kIntroducer.size() + kDigits;
                continue;
            }
        }
        shown += written[pos++];
    }
    return shown;
}

} // namespace cad
