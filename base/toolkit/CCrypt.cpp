#include "toolkit/CCrypt.h"

namespace {

// The running key advances as k = (k + c) * M + A modulo 2^16. M = 1 (mod 4) and an odd A give
// the bare update k * M + A its full period of 65536, so the key runs through no short cycle.
constexpr unsigned kMultiplier = 40501; // 0x9E35
constexpr unsigned kAddend = 15471;     // 0x3C6F
constexpr int kLetters = 26;

std::string untilFirstNul(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

unsigned short nextKey(unsigned short key, unsigned char scrambled) {
    return static_cast<unsigned short>((key + scrambled) * kMultiplier + kAddend);
}

} // namespace

std::string CCrypt::Encrypt(const std::string& text, unsigned short key) {
    return Encrypt2(untilFirstNul(text), key);
}

std::string CCrypt::Decrypt(const std::string& text, unsigned short key) {
    return untilFirstNul(Decrypt2(untilFirstNul(text), key));
}

std::string CCrypt::Encrypt2(const std::string& plain, unsigned short key) {
    std::string letters;
    letters.reserve(plain.size() * 2);
    for (const char p : plain) {
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(p) ^ (key >> 8));
        key = nextKey(key, c);
        letters += static_cast<char>('A' + c / kLetters);
        letters += static_cast<char>('A' + c % kLetters);
    }
    return letters;
}

std::string CCrypt::Decrypt2(const std::string& scrambled, unsigned short key) {
    std::string plain;
    plain.reserve(scrambled.size() / 2);
    for (size_t i = 0; i + 1 < scrambled.size(); i += 2) {
        const auto c = static_cast<unsigned char>(kLetters * (scrambled[i] - 'A') + (scrambled[i + 1] - 'A'));
        plain += static_cast<char>(c ^ (key >> 8));
        key = nextKey(key, c);
    }
    return plain;
}
