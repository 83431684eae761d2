#pragma once
// The host's load of an application file (`VL-LOAD-ALL`), as a launcher sends it to start a
// product: the file stands for an application that is not part of the system and names the modules
// it loads, one file name a line (blank lines and blanks around a name ignored). They are loaded in
// order from the module folder, as `(arxload)` loads them, and each one loaded says so on the
// command line: "\nLoaded NAME.".

#include <optional>
#include <string>

namespace cad {

// `(vl-load-all "FILE")`, FILE taken as a drawing path is (a relative one inside the output folder).
// Fails for a file that cannot be read, and at the first module that cannot be loaded (those
// before it stay loaded).
std::optional<std::string> loadApplicationDirective(const std::string& file);

} // namespace cad
