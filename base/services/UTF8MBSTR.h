#pragma once
// UTF8MBSTR: a text held in UTF-8, made from a text in the host code page and given back in either
// form; its buffer is what is handed to a UTF-8 interface. The conversions go through UTF-16, so
// bytes that form no character come out as U+FFFD.

#include <memory>
#include <string>

class UTF8MBSTR {
public:
    UTF8MBSTR();
    // Null is the empty text.
    UTF8MBSTR(const char* text);
    UTF8MBSTR(const UTF8MBSTR& other);
    virtual ~UTF8MBSTR();

    UTF8MBSTR& operator=(const UTF8MBSTR& other);
    UTF8MBSTR& operator=(const char* text);

    // The UTF-8 buffer itself, valid until the object changes or is destroyed.
    operator char*();
    // The text back in the host code page.
    operator std::string();

    // UTF-8 bytes without the terminator.
    int length() const { return m_length; }

private:
    // Converts a host code page text into a new UTF-8 buffer; the UTF-8 byte count.
    int ConvertStringToUTF8(const char* text, std::unique_ptr<char[]>& utf8);
    // Converts a UTF-8 buffer of `size` bytes (terminator included) into a new host code page text.
    static void ConvertUTF8ToString(const char* utf8, unsigned int size, std::unique_ptr<char[]>& text);

    std::unique_ptr<char[]> m_utf8;
    int m_length = 0;
};
