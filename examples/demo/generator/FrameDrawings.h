#pragma once
// The demo project's drawings for drawing frames and their catalogue: "DUVA.dwg" (the frame
// blocks) and "tzml.dwg" (the catalogue's table template).

#include <filesystem>

namespace demo {

// Writes both drawings into the project folder; false (said on standard error) when one cannot be
// made or written.
bool writeFrameDrawings(const std::filesystem::path& folder);

} // namespace demo
