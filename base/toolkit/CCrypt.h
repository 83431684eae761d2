#pragma once
// CCrypt: turns a text into capital letters that do not show it, and back, under a 16-bit key. The
// drawing strings are kept in this form so they cannot be read in the drawing's dictionaries.

#include <string>

class CCrypt {
public:
    // Two letters per byte of the text up to its first NUL; "" gives "".
    static std::string Encrypt(const std::string& text, unsigned short key);
    // The text back from the letters (up to their first NUL) under the same key; a last unpaired
    // letter is ignored. The result ends at its first NUL, which only letters no scrambling wrote
    // can produce.
    static std::string Decrypt(const std::string& text, unsigned short key);

private:
    // The byte-level work: each byte is combined with the high byte of a running key that every
    // scrambled byte advances.
    static std::string Encrypt2(const std::string& plain, unsigned short key);
    static std::string Decrypt2(const std::string& scrambled, unsigned short key);
};
