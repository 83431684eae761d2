#pragma once
// The script's switch of the office applications a module automates: `(service "PROGID" on|off)`
// makes the application of that ProgID ("Word.Application", "Excel.Application", case ignored)
// available or not, as if it were installed or not; creating one then fails. A failure message, or
// nothing when it worked.

#include <optional>
#include <string>

namespace cad {

std::optional<std::string> serviceDirective(const std::string& progId, const std::string& state);

} // namespace cad
