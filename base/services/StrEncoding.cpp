#include "services/StrEncoding.h"

#include "os/Utf16.h"

#include <algorithm>
#include <cstring>

namespace {

// A null text reads as the empty one, so a careless caller gets an empty buffer, not a crash.
std::u16string_view wideText(const unsigned short* text) {
    if (!text)
        return {};
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return {reinterpret_cast<const char16_t*>(text), length};
}

// A new zero-filled buffer of `size` bytes holding the bytes.
char* newByteBuffer(std::string_view bytes, std::size_t size) {
    char* buffer = new char[size]();
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), size - 1));
    return buffer;
}

unsigned short* newWideBuffer(std::string_view text) {
    // A UTF-8 text never has more UTF-16 units than bytes.
    const std::u16string wide = os::utf8ToUtf16(text);
    auto* buffer = new unsigned short[text.size() + 1]();
    std::copy(wide.begin(), wide.end(), buffer);
    return buffer;
}

} // namespace

char* StrEncoding::tcharptr2charptr(const char* text, bool& owned) {
    owned = true;
    const std::string_view bytes = text ? text : "";
    return newByteBuffer(bytes, bytes.size() + 1);
}

char* StrEncoding::charptr2tcharptr(const char* text, bool& owned) {
    owned = false;
    return const_cast<char*>(text);
}

char* StrEncoding::wcharptr2charptr(const unsigned short* text, bool& owned) {
    owned = true;
    const std::u16string_view wide = wideText(text);
    // Every unit takes at most three UTF-8 bytes (a surrogate pair four for two units).
    return newByteBuffer(os::utf16ToUtf8(wide), 3 * wide.size() + 1);
}

unsigned short* StrEncoding::charptr2wcharptr(const char* text, bool& owned) {
    owned = true;
    return newWideBuffer(text ? text : "");
}

unsigned short* StrEncoding::tcharptr2wcharptr(const char* text, bool& owned) {
    return charptr2wcharptr(text, owned);
}

char* StrEncoding::wcharptr2tcharptr(const unsigned short* text, bool& owned) {
    return wcharptr2charptr(text, owned);
}

unsigned short* StrEncoding::CString2wcharptr(const std::string& text, bool& owned) {
    owned = true;
    return newWideBuffer(text);
}

char* StrEncoding::CString2charptr(const std::string& text, bool& owned) {
    owned = true;
    return newByteBuffer(text, 2 * text.size() + 2);
}

char* StrEncoding::CString2tcharptr(const std::string& text, bool& owned) {
    return CString2charptr(text, owned);
}

std::string StrEncoding::wcharptr2CString(const unsigned short* text) {
    return text ? os::utf16ToUtf8(wideText(text)) : std::string();
}

std::string StrEncoding::charptr2CString(const char* text) {
    return text ? std::string(text) : std::string();
}

std::string StrEncoding::tcharptr2CString(const char* text) {
    return charptr2CString(text);
}
