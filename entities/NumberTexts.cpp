/*
 * Turns numbers into text through KQT, and does printf formatting with the thread switched to the
 * C locale for the call, measuring the text first and then writing it.
 */
#include "entities/NumberTexts.h"

#include "toolkit/KQT.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

std::string DoubleToStr(double value, int decimals) {
    return KQT::double2str(value, decimals);
}

std::string IntToStr(int value) {
    return KQT::int2str(value);
}

std::string FCFormatText(const char* format, ...) {
    // The C locale for this thread only, so a decimal point never becomes a comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring vsnprintf consumes args; this copy feeds the writing pass.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0) {
        // Room for the terminator, which the resize after writing drops.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    va_end(args);
    uselocale(previous);
    return text;
}
