#pragma once
// Temporary files and folders in the user's temporary folder.

#include <string>
#include <string_view>

namespace os {

// The user's temporary folder, ending in "/".
std::string tempFolder();

// Creates an empty file with a unique name in the temporary folder, named after the first three
// bytes of the prefix (cut on a character boundary) and ending in ".tmp"; its path, or empty.
std::string createTempFile(std::string_view prefix);

// Creates a new, empty folder with a unique name in the temporary folder; its path ending in "/",
// or empty.
std::string createTempFolder(std::string_view prefix);

} // namespace os
