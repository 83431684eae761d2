#pragma once
// Letter case in sheet names as the spreadsheet application compares them: without regard to case
// in every script whose letters have one, not only ASCII ("Ärger" and "ärger" name one sheet).

#include <string>
#include <string_view>

namespace office {

// The text with every letter folded to its small form by Unicode's simple case folding, over
// Latin (ASCII, Latin-1, Latin Extended-A), Greek, Cyrillic and the full-width Latin letters.
// Bytes that are not UTF-8 become U+FFFD, as in every conversion to wide characters.
std::string foldCase(std::string_view text);

// Whether two sheet names are the same name to the spreadsheet application.
bool sameSheetName(std::string_view a, std::string_view b);

} // namespace office
