/*
 * Tests CCrypt's Encrypt and Decrypt under a spread of 16-bit keys. Every text, including all
 * non-NUL bytes and long text, comes back unchanged. Each byte becomes two capital letters, a
 * base-26 pair whose first letter lies in A–J. Texts end at their first NUL, a trailing odd letter
 * is dropped, and a different key high byte changes the output from the first pair on.
 */
#include "toolkit/CCrypt.h"

#include <gtest/gtest.h>

namespace {

// The 255 non-NUL byte values; NUL is left out because texts end there.
std::string everyByteButNul() {
    std::string text;
    for (int b = 1; b <= 255; ++b)
        text += static_cast<char>(b);
    return text;
}

// Keys covering zero, the low byte alone, both bytes and the top bit alone.
const unsigned short kKeys[] = {0, 1, 0x00FF, 0x1234, 0x8000, 0xFFFF};

TEST(CCrypt, UnscramblesWhatItScrambledUnderEveryKey) {
    const std::string texts[] = {"a",         "KQCOUNDATA",      "中文图层 与 设备",
                                 "a=1;b=2\n", everyByteButNul(), std::string(1000, 'x')};
    for (const auto key : kKeys)
        for (const auto& text : texts)
            EXPECT_EQ(CCrypt::Decrypt(CCrypt::Encrypt(text, key), key), text) << "key " << key;
}

TEST(CCrypt, ScrambledFormIsTwoCapitalLettersPerByte) {
    const std::string text = "中文 text";
    for (const auto key : kKeys) {
        const std::string letters = CCrypt::Encrypt(text, key);
        ASSERT_EQ(letters.size(), 2 * text.size());
        for (size_t i = 0; i < letters.size(); ++i) {
            EXPECT_GE(letters[i], 'A');
            // A byte is at most 255 = 9·26 + 21, so the first letter of a pair goes no further
            // than J.
            EXPECT_LE(letters[i], i % 2 == 0 ? 'J' : 'Z');
        }
    }
}

TEST(CCrypt, EncodesEachByteAsItsBase26LetterPair) {
    // Under a key whose high byte is h, the first scrambled byte is the first text byte XOR h.
    const unsigned char text = 'A';
    // Each case is a scrambled byte and its pair: 26 = 1·26 + 0 gives "BA", and 255 = 9·26 + 21
    // gives "JV".
    const std::pair<unsigned char, const char*> cases[] = {{0, "AA"}, {25, "AZ"}, {26, "BA"}, {255, "JV"}};
    for (const auto& [scrambled, pair] : cases) {
        // The high key byte is chosen so the XOR yields the case value: 'A' (65) XOR 26 = 91, key
        // 0x5B00.
        const auto key = static_cast<unsigned short>((text ^ scrambled) << 8);
        EXPECT_EQ(CCrypt::Encrypt(std::string(1, static_cast<char>(text)), key), pair);
    }
}

TEST(CCrypt, EmptyAndOddLengthTexts) {
    EXPECT_EQ(CCrypt::Encrypt("", 0x1234), "");
    EXPECT_EQ(CCrypt::Decrypt("", 0x1234), "");
    const std::string letters = CCrypt::Encrypt("abc", 0x1234);
    // Only whole letter pairs are decoded, so the extra "Q" is ignored.
    EXPECT_EQ(CCrypt::Decrypt(letters + "Q", 0x1234), "abc");
}

TEST(CCrypt, TextsEndAtTheirFirstNul) {
    EXPECT_EQ(CCrypt::Encrypt(std::string("ab\0cd", 5), 7), CCrypt::Encrypt("ab", 7));
    const std::string letters = CCrypt::Encrypt("ab", 7);
    EXPECT_EQ(CCrypt::Decrypt(letters + std::string(1, '\0') + "BCDE", 7), "ab");
    // Letters no scrambling wrote can give a NUL byte: the text ends there.
    EXPECT_EQ(CCrypt::Decrypt("AABC", 0), "");
}

TEST(CCrypt, KeysWithDifferentHighBytesDifferFromTheFirstByte) {
    const std::string a = CCrypt::Encrypt("same text", 0x1200);
    const std::string b = CCrypt::Encrypt("same text", 0x1300);
    // Only the first pair is compared, to show the high key byte acts from the very first byte.
    EXPECT_NE(a.substr(0, 2), b.substr(0, 2));
    EXPECT_NE(CCrypt::Decrypt(a, 0x1300), "same text");
}

} // namespace
