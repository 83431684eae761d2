#pragma once
// Where files the office applications show land: the output folder of the host's settings.

#include <functional>
#include <string>

namespace office {

// The file name inside the output folder (the current folder while the host names none).
std::string outputPath(const std::string& fileName);

// The first name of the series stem1, stem2, ... that no open object has (`taken`) and whose file
// (the name with the extension) does not exist in the output folder in any letter case, so that
// showing it overwrites no file.
std::string firstFreeName(const std::string& stem, const std::string& extension,
                          const std::function<bool(const std::string&)>& taken);

} // namespace office
