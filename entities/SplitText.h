#pragma once
// Splitting a text at a separator, a final separator implied.

#include "cad/Vocabulary.h"

#include <string>

// Appends to `pieces` (not emptied first) every piece of the text between separators, a final
// separator implied; empty pieces are kept, so the empty text gives one empty piece.
void SplitText(const std::string& text, const std::string& separator, cad::StringArray& pieces);
