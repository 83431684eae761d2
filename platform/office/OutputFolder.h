#pragma once
// Where files the spreadsheet application shows land: the output folder of the host's settings.

#include <string>

namespace office {

// The file name inside the output folder (the current folder while the host names none).
std::string outputPath(const std::string& fileName);

} // namespace office
