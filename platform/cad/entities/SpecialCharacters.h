#pragma once
// The special-character codes of texts: what a text written with "%%" codes shows when it is drawn,
// measured and plotted. The written text is what the entity stores, lists and files.

#include <string>
#include <string_view>

namespace cad {

// The text with each code replaced by what it stands for, the letter's case aside: "%%c" the
// diameter sign, "%%d" the degree sign, "%%p" the plus-minus sign, "%%%" a percent sign, "%%" and
// three digits the character of that number (from 32 on); the underline, overline and
// strike-through toggles "%%u", "%%o" and "%%k" show nothing. Any other "%%" stays as written.
std::string shownText(std::string_view written);

} // namespace cad
