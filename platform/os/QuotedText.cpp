/*
 * Builds the quoted form of a text one character at a time, escaping quotes, backslashes and
 * control characters so that the result stays on one line.
 */
#include "os/QuotedText.h"

#include <cstdio>

namespace os {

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
            // The cast keeps bytes of 0x80 and above (negative when char is signed) out of this
            // branch, so UTF-8 text passes through; the byte 0x1B becomes \x1B.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

} // namespace os
