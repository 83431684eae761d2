/*
 * Holds a text as a zero-terminated UTF-8 buffer plus its byte length. Each constructor and
 * assignment builds a fresh buffer with copyWithTerminator. Both directions go through UTF-16, so
 * ill-formed bytes are replaced on the way. The char* conversion hands out the internal buffer;
 * the string conversion makes a new one.
 */
#include "services/UTF8MBSTR.h"

#include "os/Utf16.h"

#include <cstring>

namespace {

std::unique_ptr<char[]> copyWithTerminator(const std::string& text) {
    // make_unique<char[]> zero-fills, so the final byte is already the terminator and only the
    // text is copied.
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    return buffer;
}

} // namespace

UTF8MBSTR::UTF8MBSTR() : m_utf8(std::make_unique<char[]>(1)) {}

UTF8MBSTR::UTF8MBSTR(const char* text) {
    m_length = ConvertStringToUTF8(text, m_utf8);
}

UTF8MBSTR::UTF8MBSTR(const UTF8MBSTR& other)
    : m_utf8(copyWithTerminator(std::string(other.m_utf8.get(), static_cast<std::size_t>(other.m_length)))),
      m_length(other.m_length) {}

UTF8MBSTR::~UTF8MBSTR() = default;

UTF8MBSTR& UTF8MBSTR::operator=(const UTF8MBSTR& other) {
    if (this != &other) {
        m_utf8 =
            copyWithTerminator(std::string(other.m_utf8.get(), static_cast<std::size_t>(other.m_length)));
        m_length = other.m_length;
    }
    return *this;
}

UTF8MBSTR& UTF8MBSTR::operator=(const char* text) {
    // Converted before the old buffer goes, so the object's own buffer may be assigned.
    std::unique_ptr<char[]> utf8;
    m_length = ConvertStringToUTF8(text, utf8);
    m_utf8 = std::move(utf8);
    return *this;
}

UTF8MBSTR::operator char*() {
    return m_utf8.get();
}

UTF8MBSTR::operator std::string() {
    std::unique_ptr<char[]> text;
    // The length plus one is passed because ConvertUTF8ToString counts the terminator and drops it
    // again.
    ConvertUTF8ToString(m_utf8.get(), static_cast<unsigned int>(m_length) + 1, text);
    return text.get();
}

int UTF8MBSTR::ConvertStringToUTF8(const char* text, std::unique_ptr<char[]>& utf8) {
    const std::string converted = os::utf16ToUtf8(os::utf8ToUtf16(text ? text : ""));
    utf8 = copyWithTerminator(converted);
    return static_cast<int>(converted.size());
}

void UTF8MBSTR::ConvertUTF8ToString(const char* utf8, unsigned int size, std::unique_ptr<char[]>& text) {
    // A size of 0 is read as an empty text rather than minus one byte.
    const std::string_view bytes(utf8, size > 0 ? size - 1 : 0);
    text = copyWithTerminator(os::utf16ToUtf8(os::utf8ToUtf16(bytes)));
}
