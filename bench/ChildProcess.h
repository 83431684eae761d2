#pragma once
// Runs a helper program (the loading child, the Python side) and reads what it reports.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The Python that Debian's python3-ezdxf installs for.
inline constexpr const char* kPython = "/usr/bin/python3";

// Runs the program (args[0] a path) and gathers its standard output as "<key> <value>" lines;
// nothing when it cannot start or does not exit with 0.
std::optional<std::map<std::string, std::string>> runChild(const std::vector<std::string>& args);

} // namespace bench
