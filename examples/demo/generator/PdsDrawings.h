#pragma once
// The demo project's template drawing for the cabling diagram: "PDSBLK.dwg" with the IDF frame
// blocks and the column head blocks.

#include <filesystem>

namespace demo {

// Writes "PDSBLK.dwg" into the project folder; false (said on standard error) when it cannot be made
// or written.
bool writePdsDrawing(const std::filesystem::path& folder);

} // namespace demo
