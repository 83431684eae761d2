#pragma once
// The host's wildcard patterns, by which entity filters match names and programs test texts:
//   #  one digit            @  one letter (any character beyond ASCII counts as a letter)
//   .  one character that is neither a letter nor a digit
//   *  any run of characters, also none          ?  any one character
//   [...]  one of the characters listed, with ranges such as A-C;  [~...]  one not listed
//   `  takes the next character as itself ("`*" is a star, "``" a reverse quote)
//   ,  separates alternatives: the text matches when any alternative matches
//   ~  at the start of an alternative: that alternative matches what the rest does not
// Everything else stands for itself. Characters are UTF-8 characters, so "?" takes a whole Chinese
// character. Letter case counts or not, as the caller says: entity filters ignore it.

#include <string>
#include <string_view>

namespace shared {

enum class WcCase { Sensitive, Ignore };

bool matchesWcPattern(std::string_view text, std::string_view pattern, WcCase letterCase);

// The pattern that matches exactly the text: every character the patterns give a meaning to
// (# @ . * ? [ ] ~ ` ,) is preceded by a reverse quote, so a name holding them matches only itself.
std::string wcLiteral(std::string_view text);

} // namespace shared
