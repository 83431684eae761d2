#include "entities/SplitText.h"

#include "toolkit/KQT.h"

void SplitText(const std::string& text, const std::string& separator, cad::StringArray& pieces) {
    // With the final separator in place, even the empty text holds one (empty) piece.
    KQT::Str2Arr(text.ends_with(separator) ? text : text + separator, separator, pieces);
}
