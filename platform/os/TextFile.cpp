/*
 * Finds a file's encoding from its byte-order mark or, without one, from how many of its non-ASCII
 * bytes form UTF-8 characters. It then splits the remaining bytes at line feeds and decodes each
 * line on its own. Lines keep their raw bytes beside the UTF-8 text so a writer can put them back
 * unchanged, while encodeText goes the other way for new text. For a UTF-8 file each line is
 * weighed again: a line with no stray bytes is kept, one mostly of stray bytes is read as GBK, and
 * otherwise stray bytes become U+FFFD.
 */
#include "os/TextFile.h"

#include "os/Files.h"
#include "os/Gbk.h"
#include "os/Utf16.h"
#include "os/Utf8.h"

namespace os {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Non-ASCII characters that are well-formed UTF-8, and non-ASCII bytes that are part of none.
struct Utf8Evidence {
    // Counts only multi-byte characters; ASCII bytes count in neither field.
    std::size_t characters = 0;
    // Ties go to UTF-8: two characters and two stray bytes still look like UTF-8, while one
    // character and two stray bytes do not.
    std::size_t strayBytes = 0;

    // GBK text forms a UTF-8 character now and then by chance, far less often than it does not;
    // UTF-8 text with a stray byte (a line pasted from elsewhere) is mostly characters.
    bool looksLikeUtf8() const { return strayBytes == 0 || characters >= strayBytes; }
};

// Walks the bytes as UTF-8: each well-formed character, and each byte that is part of none, in turn.
template <class Visit> void walkUtf8(std::string_view bytes, Visit visit) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = utf8CharacterLength(bytes, pos);
        // A malformed byte is handed over alone and flagged false, so the walk always advances at
        // least one byte and ends.
        visit(bytes.substr(pos, length == 0 ? 1 : length), length != 0);
        pos += length == 0 ? 1 : length;
    }
}

Utf8Evidence weighUtf8(std::string_view bytes) {
    Utf8Evidence evidence;
    walkUtf8(bytes, [&evidence](std::string_view piece, bool formed) {
        if (!formed)
            ++evidence.strayBytes;
        else if (piece.size() > 1)
            ++evidence.characters;
    });
    return evidence;
}

// Well-formed characters as they are, every stray byte as U+FFFD.
std::string repairedUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    walkUtf8(bytes, [&text](std::string_view piece, bool formed) {
        text += formed ? piece : std::string_view("\xEF\xBF\xBD");
    });
    return text;
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

std::u16string toUnits(std::string_view bytes, TextEncoding encoding) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    const bool little = encoding == TextEncoding::Utf16Le;
    // Pairs bytes in the file's order: little-endian "A\0" and big-endian "\0A" both give unit
    // 0x0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    }
    // A last odd byte forms no unit.
    if (bytes.size() % 2 != 0)
        units += u'\xFFFD';
    return units;
}

std::string fromUnits(std::u16string_view units, TextEncoding encoding) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    const bool little = encoding == TextEncoding::Utf16Le;
    for (const char16_t unit : units) {
        // Splits each unit into its low and high byte and writes them in the encoding's order, the
        // inverse of toUnits.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

// Where each line ends: after its line feed, a two-byte unit in UTF-16.
std::vector<std::string_view> splitLines(std::string_view bytes, TextEncoding encoding) {
    std::vector<std::string_view> lines;
    const std::size_t step = isUtf16(encoding) ? 2 : 1;
    // A UTF-16 line feed is the unit 0x000A. Its 0x0A byte comes first in little-endian and second
    // in big-endian, so feedOffset picks which byte of each pair to test, and the other byte must
    // be zero.
    const std::size_t feedOffset = encoding == TextEncoding::Utf16Be ? 1 : 0;
    std::size_t start = 0;
    // Steps over whole units only, so a trailing odd byte is never tested but still lands in the
    // last line.
    for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
        const bool feed = bytes[i + feedOffset] == '\n' && (step == 1 || bytes[i + 1 - feedOffset] == '\0');
        if (feed) {
            lines.push_back(bytes.substr(start, i + step - start));
            start = i + step;
        }
    }
    // Text after the last line feed becomes a final line without an ending; an empty input yields
    // no lines.
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string decodeLine(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return utf16ToUtf8(toUnits(bytes, encoding));
    case TextEncoding::Gbk:
        return gbkToUtf8(bytes);
    case TextEncoding::Utf8:
        break;
    }
    // A line with no stray bytes is kept byte for byte. Otherwise the same evidence test picks
    // between repairing the line as UTF-8 and reading it as GBK.
    const Utf8Evidence evidence = weighUtf8(bytes);
    if (evidence.strayBytes == 0)
        return std::string(bytes);
    return evidence.looksLikeUtf8() ? repairedUtf8(bytes) : gbkToUtf8(bytes);
}

} // namespace

EncodedText decodeTextLines(std::string_view bytes) {
    EncodedText decoded;
    if (bytes.starts_with(kUtf8Mark)) {
        decoded.byteOrderMark = kUtf8Mark;
    } else if (bytes.starts_with(kUtf16LeMark)) {
        decoded.byteOrderMark = kUtf16LeMark;
        decoded.encoding = TextEncoding::Utf16Le;
    } else if (bytes.starts_with(kUtf16BeMark)) {
        decoded.byteOrderMark = kUtf16BeMark;
        decoded.encoding = TextEncoding::Utf16Be;
    } else if (!weighUtf8(bytes).looksLikeUtf8()) {
        decoded.encoding = TextEncoding::Gbk;
    }
    // Removes the mark before splitting so it is in no line's bytes; it survives only in
    // byteOrderMark.
    bytes.remove_prefix(decoded.byteOrderMark.size());
    for (const std::string_view line : splitLines(bytes, decoded.encoding))
        decoded.lines.push_back({std::string(line), decodeLine(line, decoded.encoding)});
    return decoded;
}

std::string encodeText(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Gbk:
        return utf8ToGbk(utf8);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return fromUnits(utf8ToUtf16(utf8), encoding);
    case TextEncoding::Utf8:
        break;
    }
    // Returns UTF-8 as given, without a mark and without repair.
    return std::string(utf8);
}

std::string decodeProjectText(std::string_view bytes) {
    std::string text;
    for (const TextLine& line : decodeTextLines(bytes).lines)
        text += line.text;
    return text;
}

bool readTextFile(std::string_view path, std::string& text) {
    std::string bytes;
    if (!readFile(path, bytes))
        return false;
    // Joins the decoded lines with their line endings, so text holds the whole file.
    text = decodeProjectText(bytes);
    return true;
}

} // namespace os
