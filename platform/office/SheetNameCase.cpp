// A table-free simple case fold: each range below is a run of capitals whose small letters lie at a
// fixed distance, or a run of capital/small pairs side by side. The ranges follow Unicode's
// CaseFolding.txt (status C and S) for the scripts sheet names are written in here.

#include "office/SheetNameCase.h"

#include "os/Utf16.h"

namespace office {

namespace {

// Pairs in which the capital has the even (or odd) code point and its small letter the next one.
bool inPairRun(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last && (c - first) % 2 == 0;
}

char32_t foldLetter(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // Latin-1
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0xB5) // micro sign
        return 0x3BC;
    // Latin Extended-A
    if (inPairRun(c, 0x100, 0x12E) || inPairRun(c, 0x132, 0x136) || inPairRun(c, 0x139, 0x147) ||
        inPairRun(c, 0x14A, 0x176) || inPairRun(c, 0x179, 0x17D))
        return c + 1;
    if (c == 0x178) // Ÿ
        return 0xFF;
    if (c == 0x17F) // long s
        return 's';
    // Greek
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2) // final sigma
        return 0x3C3;
    if (inPairRun(c, 0x3D8, 0x3EE))
        return c + 1;
    // Cyrillic
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (inPairRun(c, 0x460, 0x480) || inPairRun(c, 0x48A, 0x4BE) || inPairRun(c, 0x4D0, 0x52E))
        return c + 1;
    if (c == 0x4C0)
        return 0x4CF;
    if (inPairRun(c, 0x4C1, 0x4CD))
        return c + 1;
    // Full-width Latin
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20;
    return c;
}

} // namespace

std::string foldCase(std::string_view text) {
    std::u16string units = os::utf8ToUtf16(text);
    // Every folded letter lies in the basic plane, and no surrogate is a letter.
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(foldLetter(unit));
    return os::utf16ToUtf8(units);
}

bool sameSheetName(std::string_view a, std::string_view b) {
    return foldCase(a) == foldCase(b);
}

} // namespace office
