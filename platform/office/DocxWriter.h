#pragma once
// Writes word-processor documents as .docx files (a zip package of XML parts): one paragraph per
// text, each text kept with its blanks.

#include "office/Outcome.h"

#include <string>
#include <vector>

namespace office {

// Writes the paragraphs as a document, or with `asTemplate` as a template (.dotx content), replacing
// the file whole or not at all.
Outcome writeDocx(const std::vector<std::string>& paragraphs, bool asTemplate, const std::string& path);

} // namespace office
