#include "shared/WildcardMatch.h"

#include "os/AsciiCase.h"
#include "os/Utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace shared {

namespace {

// A character of a text or pattern, read as a code point; a byte that starts no UTF-8 character
// stands for itself.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = os::utf8CharacterLength(text, i);
        if (length <= 1) {
            result.push_back(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        char32_t c = static_cast<unsigned char>(text[i]) & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        result.push_back(c);
        i += length;
    }
    return result;
}

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c > 0x7F;
}

char32_t fold(char32_t c, WcCase letterCase) {
    return letterCase == WcCase::Ignore && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

struct Token {
    enum class Kind { Literal, Digit, Letter, NonAlphanumeric, AnyOne, AnyRun, OneOf, NoneOf };
    Kind kind = Kind::Literal;
    char32_t literal = 0;
    std::vector<std::pair<char32_t, char32_t>> ranges; // for OneOf and NoneOf
};

// Reads a bracket list starting after "["; false, with nothing read, when it is not closed.
bool readBracket(const std::vector<char32_t>& pattern, std::size_t& i, Token& token) {
    std::size_t k = i;
    token.kind = Token::Kind::OneOf;
    if (k < pattern.size() && pattern[k] == '~') {
        token.kind = Token::Kind::NoneOf;
        ++k;
    }
    while (k < pattern.size() && pattern[k] != ']') {
        if (pattern[k] == '`' && k + 1 < pattern.size())
            ++k;
        const char32_t low = pattern[k++];
        char32_t high = low;
        if (k + 1 < pattern.size() && pattern[k] == '-' && pattern[k + 1] != ']') {
            high = pattern[k + 1] == '`' && k + 2 < pattern.size() ? pattern[k + 2] : pattern[k + 1];
            k += pattern[k + 1] == '`' && k + 2 < pattern.size() ? 3 : 2;
        }
        token.ranges.emplace_back(low, high);
    }
    if (k == pattern.size())
        return false;
    i = k + 1;
    return true;
}

std::vector<Token> tokenize(const std::vector<char32_t>& pattern) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        Token token;
        const char32_t c = pattern[i++];
        switch (c) {
        case '#':
            token.kind = Token::Kind::Digit;
            break;
        case '@':
            token.kind = Token::Kind::Letter;
            break;
        case '.':
            token.kind = Token::Kind::NonAlphanumeric;
            break;
        case '?':
            token.kind = Token::Kind::AnyOne;
            break;
        case '*':
            token.kind = Token::Kind::AnyRun;
            break;
        case '`':
            token.literal = i < pattern.size() ? pattern[i++] : c;
            break;
        case '[':
            if (!readBracket(pattern, i, token)) {
                token = {};
                token.literal = c;
            }
            break;
        default:
            token.literal = c;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The character and, without case, its other case when it is an ASCII letter.
std::vector<char32_t> casesOf(char32_t c, WcCase letterCase) {
    if (letterCase == WcCase::Ignore && c >= 'a' && c <= 'z')
        return {c, c - 'a' + 'A'};
    if (letterCase == WcCase::Ignore && c >= 'A' && c <= 'Z')
        return {c, c - 'A' + 'a'};
    return {c};
}

bool inRanges(const Token& token, char32_t c, WcCase letterCase) {
    for (char32_t candidate : casesOf(c, letterCase))
        for (const auto& [low, high] : token.ranges)
            if (candidate >= low && candidate <= high)
                return true;
    return false;
}

bool matchesOne(const Token& token, char32_t c, WcCase letterCase) {
    switch (token.kind) {
    case Token::Kind::Literal:
        return fold(token.literal, letterCase) == fold(c, letterCase);
    case Token::Kind::Digit:
        return isDigit(c);
    case Token::Kind::Letter:
        return isLetter(c);
    case Token::Kind::NonAlphanumeric:
        return !isDigit(c) && !isLetter(c);
    case Token::Kind::AnyOne:
        return true;
    case Token::Kind::OneOf:
        return inRanges(token, c, letterCase);
    case Token::Kind::NoneOf:
        return !inRanges(token, c, letterCase);
    case Token::Kind::AnyRun:
        break;
    }
    return false;
}

// Every token but a run takes one character, so going back to the last run seen is enough.
bool matchesTokens(const std::vector<char32_t>& text, const std::vector<Token>& tokens, WcCase letterCase) {
    std::size_t t = 0;
    std::size_t p = 0;
    bool seenRun = false;
    std::size_t afterRun = 0; // the token after the last run
    std::size_t runText = 0;  // where the text that run took so far ends
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Kind::AnyRun) {
            seenRun = true;
            afterRun = ++p;
            runText = t;
        } else if (p < tokens.size() && matchesOne(tokens[p], text[t], letterCase)) {
            ++p;
            ++t;
        } else if (seenRun) {
            p = afterRun;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::Kind::AnyRun)
        ++p;
    return p == tokens.size();
}

// The alternatives of a pattern: split at commas that are neither escaped nor inside a list.
std::vector<std::vector<char32_t>> alternatives(const std::vector<char32_t>& pattern) {
    std::vector<std::vector<char32_t>> result(1);
    bool inList = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (c == '`' && i + 1 < pattern.size()) {
            result.back().push_back(c);
            result.back().push_back(pattern[++i]);
            continue;
        }
        if (c == ',' && !inList) {
            result.emplace_back();
            continue;
        }
        if (c == '[')
            inList = true;
        else if (c == ']')
            inList = false;
        result.back().push_back(c);
    }
    return result;
}

// The characters that mean something in a pattern (see WildcardMatch.h).
constexpr std::string_view kPatternCharacters = "#@.*?[]~`,";

// A pattern of ASCII characters none of which has a meaning matches only the same text; filters
// mostly name a type or an application so, and the text is then compared without being decoded.
bool isPlainAscii(std::string_view pattern) {
    return std::ranges::none_of(pattern, [](char c) {
        return static_cast<unsigned char>(c) > 0x7F || kPatternCharacters.find(c) != std::string_view::npos;
    });
}

} // namespace

bool matchesWcPattern(std::string_view text, std::string_view pattern, WcCase letterCase) {
    if (isPlainAscii(pattern))
        return letterCase == WcCase::Ignore ? os::equalsIgnoringCase(text, pattern) : text == pattern;
    const std::vector<char32_t> characters = codePoints(text);
    for (std::vector<char32_t>& alternative : alternatives(codePoints(pattern))) {
        const bool negated = !alternative.empty() && alternative.front() == '~';
        if (negated)
            alternative.erase(alternative.begin());
        if (matchesTokens(characters, tokenize(alternative), letterCase) != negated)
            return true;
    }
    return false;
}

std::string wcLiteral(std::string_view text) {
    std::string pattern;
    for (const char c : text) {
        if (kPatternCharacters.find(c) != std::string_view::npos)
            pattern += '`';
        pattern += c;
    }
    return pattern;
}

} // namespace shared
