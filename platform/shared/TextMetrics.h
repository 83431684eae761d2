#pragma once
// The platform's one model of text metrics, so that text extents and layouts come out the same on
// every machine: each character advances 1.0 x height x width factor, and characters from U+2E80 on
// (the CJK and other full-width scripts) twice that; a line stands from its base line up to its
// height, with no descent. Bytes that are not valid UTF-8 count as one half-width character each.

#include <string_view>

namespace shared {

struct TextSize {
    double width = 0;
    double height = 0;
};

// The size of one line of text under the model.
TextSize textExtentsModel(std::string_view text, double height, double widthFactor);

} // namespace shared
