/*
 * Converts text between UTF-8 and other character sets through iconv, wrapped in a Converter that
 * owns one conversion handle and closes it when it goes out of scope. encodeXmlText drives its
 * converter in a loop: each time iconv stops at a character it cannot convert, decodeUtf8 reads
 * that character so it can be written as a numeric reference, and conversion resumes just after
 * it. decodeToUtf8 makes one pass and gives up at the first error, reading the GB names, matched
 * without regard to ASCII case through lowerAscii, as GB18030.
 */
#include "office/XmlCharset.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace office {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open signals failure with the value (iconv_t)-1, not null, so that is what is tested;
    // the destructor closes only a handle that opened.
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converts from `in` as far as it can and appends to `out`; returns 0 when all of `in` was
    // converted, else the errno that stopped it, with `in` left at the byte that stopped it.
    int convert(std::string_view& in, std::string& out) {
        char buffer[4096];
        while (!in.empty()) {
            char* source = const_cast<char*>(in.data());
            std::size_t sourceLeft = in.size();
            char* target = buffer;
            std::size_t targetLeft = sizeof buffer;
            // iconv moves source and target forward and lowers both counts, so whatever it wrote
            // before stopping is appended and the consumed bytes are dropped from `in`, even when
            // the call fails.
            const std::size_t result = iconv(m_handle, &source, &sourceLeft, &target, &targetLeft);
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            in.remove_prefix(in.size() - sourceLeft);
            // E2BIG only means the 4096-byte buffer filled; the loop empties it and carries on.
            // Any other error stops the loop with `in` at the byte that stopped it.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t m_handle;
};

// The code point of the UTF-8 sequence at the start of `text` and its length; length 0 when the
// bytes are not a valid sequence.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Leads 0x80 to 0xC1 get length 0: continuation bytes cannot start a sequence, and 0xC0 or
    // 0xC1 could only start an overlong two-byte form. For lead 0xE2 the length is 3, and the mask
    // 0x7F >> 3 keeps its low four bits.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size() || lead >= 0xF5)
        return {0, 0};
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong two-byte forms never get here, since their leads were already refused above.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

} // namespace

std::optional<std::string> encodeXmlText(std::string_view utf8, const char* charset) {
    Converter converter(charset, "UTF-8");
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    while (converter.convert(utf8, out) != 0) {
        const auto [code, length] = decodeUtf8(utf8);
        // convert returns non-zero only while `in` is non-empty, so text[0] exists. For "€" (E2 82
        // AC) going into GB2312, the reference is "&#8364;" and three bytes are skipped. A
        // sequence cut off at the end, or a stray byte, gives length 0: it becomes "&#65533;" and
        // one byte is skipped.
        out += "&#" + std::to_string(length == 0 ? 0xFFFD : static_cast<unsigned>(code)) + ";";
        utf8.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

std::optional<std::string> decodeToUtf8(std::string_view bytes, std::string_view charset) {
    const std::string name = lowerAscii(charset);
    const bool gbFamily = name == "gb2312" || name == "gbk" || name == "cp936" || name == "gb18030";
    // The temporary std::string lives until the end of the full expression, so its c_str() stays
    // valid through the constructor's iconv_open.
    Converter converter("UTF-8", gbFamily ? "GB18030" : std::string(charset).c_str());
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    // Output from a failed pass is dropped: no partial text is returned.
    if (converter.convert(bytes, out) != 0)
        return std::nullopt;
    return out;
}

} // namespace office
