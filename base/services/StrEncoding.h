#pragma once
// StrEncoding: conversions between byte texts in the host code page (UTF-8), wide UTF-16 texts and
// strings. A function that returns a pointer sets the flag to true when the buffer is new and the
// caller must free it with delete[], false when it is the argument itself. In this byte build the
// generic-character forms (tchar) are byte texts: a copy or the argument itself. A null text
// converts as the empty one.

#include <string>

class StrEncoding {
public:
    StrEncoding() = default;
    StrEncoding(const StrEncoding&) = default;
    virtual ~StrEncoding() = default;

    // A new copy of the text.
    static char* tcharptr2charptr(const char* text, bool& owned);
    // The argument itself (not to be written through).
    static char* charptr2tcharptr(const char* text, bool& owned);
    // The wide text in the host code page, in a new buffer of 3 x n + 1 bytes (n units).
    static char* wcharptr2charptr(const unsigned short* text, bool& owned);
    // The text in UTF-16, in a new buffer of n + 1 units (n bytes), zero-terminated.
    static unsigned short* charptr2wcharptr(const char* text, bool& owned);
    static unsigned short* tcharptr2wcharptr(const char* text, bool& owned);
    static char* wcharptr2tcharptr(const unsigned short* text, bool& owned);
    // As charptr2wcharptr, for the string's bytes.
    static unsigned short* CString2wcharptr(const std::string& text, bool& owned);
    // A new copy of the string's text, in a buffer of 2 x n + 2 bytes.
    static char* CString2charptr(const std::string& text, bool& owned);
    static char* CString2tcharptr(const std::string& text, bool& owned);
    // Null gives the empty string.
    static std::string wcharptr2CString(const unsigned short* text);
    static std::string charptr2CString(const char* text);
    static std::string tcharptr2CString(const char* text);
};
