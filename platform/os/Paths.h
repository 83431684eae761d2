#pragma once
// Paths as the system hands them over: texts with `/` or `\` as separators (data and literals made
// on the other platform carry backslashes), whose file names match without regard to letter case.
// Every open, create, list and delete of the platform goes through resolvePath.

#include "os/AsciiCase.h"

#include <string>
#include <string_view>

namespace os {

// Every `\` becomes `/` and every run of separators one `/`.
std::string normalizeSeparators(std::string_view path);

// The path as it is found on disk: separators normalised, and each name that does not exist in the
// exact spelling given replaced by the one existing entry of its folder that differs from it only in
// letter case (ASCII letters). Names with no such entry, or with several, are kept as given, so a
// path to be created resolves to the existing folders it lies in.
std::string resolvePath(std::string_view path);

} // namespace os
