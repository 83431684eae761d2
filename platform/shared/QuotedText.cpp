/*
 * Works byte by byte, so UTF-8 sequences pass through untouched; the text a, tab, b comes out as
 * the six characters "a\tb", quotes included.
 */
#include "shared/QuotedText.h"

namespace shared {

std::string quotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace shared
