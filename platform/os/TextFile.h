#pragma once
// Reading the project's text files (INI files, the project pointer) in the encodings they come in:
// UTF-8 (ours, with or without a byte-order mark), GBK (written on the other platform), and UTF-16
// with a byte-order mark (a Windows editor's "Unicode"). A file without a byte-order mark is UTF-8
// when most of its non-ASCII bytes form UTF-8 characters, else GBK; a line of a UTF-8 file that is
// mostly not UTF-8 is read as GBK, so one stray byte does not turn a whole file into GBK.
//
// The lines keep the bytes they came with, so a writer can put back the lines it did not change
// exactly as they were and encode only the lines it adds or changes, in the file's own encoding.

#include <string>
#include <string_view>
#include <vector>

namespace os {

enum class TextEncoding { Utf8, Gbk, Utf16Le, Utf16Be };

struct TextLine {
    std::string bytes; // as found in the file, line ending included
    std::string text;  // the same in UTF-8
};

struct EncodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string byteOrderMark; // as found at the start of the file, else empty
    std::vector<TextLine> lines;
};

// The bytes of a file split into lines (each ending after its line feed) and decoded.
EncodedText decodeTextLines(std::string_view bytes);
// The UTF-8 text in the encoding (GBK through its superset GB 18030, so nothing is lost).
std::string encodeText(std::string_view utf8, TextEncoding encoding);

// The file's text in UTF-8, a byte-order mark dropped. False when it cannot be read.
bool readTextFile(std::string_view path, std::string& text);

// The same decision for bytes already read.
std::string decodeProjectText(std::string_view bytes);

} // namespace os
