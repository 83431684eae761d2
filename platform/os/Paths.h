#pragma once
// Paths as the system hands them over: texts with `/` or `\` as separators (data and literals made
// on the other platform carry backslashes), whose file names match without regard to letter case.
// Every open, create, list and delete of the platform goes through resolvePath.

#include "os/AsciiCase.h"

#include <string>
#include <string_view>
#include <vector>

namespace os {

// Every `\` becomes `/` and every run of separators one `/`.
std::string normalizeSeparators(std::string_view path);

// The path as it is found on disk: separators normalised, and each name that does not exist in the
// exact spelling given replaced by the one existing entry of its folder that differs from it only in
// letter case (ASCII letters). Names with no such entry, or with several, are kept as given, so a
// path to be created resolves to the existing folders it lies in.
std::string resolvePath(std::string_view path);

// The names of the folder's entries as the system lists them, without "." and ".."; none for a
// folder that cannot be listed. Read with the C library's directory calls, whose memory running out
// throws as any allocation does (the standard library's listing ends the process then).
std::vector<std::string> folderEntryNames(const std::string& folder);

} // namespace os
