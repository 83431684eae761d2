#pragma once
// The line-type names a dialog offers: "Continuous", which every drawing has, followed by the
// names a line-type file defines.

#include "cad/Vocabulary.h"

#include <string>

namespace trelmo::services {

// "Continuous", then the name of every line of the file that begins with "*" and holds a ",": the
// text between the "*" and the first ",", in file order, repeats kept. Only "Continuous" when the
// file cannot be read.
cad::StringArray linetypeNames(const std::string& linetypeFile);

} // namespace trelmo::services
