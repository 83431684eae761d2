#pragma once
// The folders of an installation as a module sees them: its own folder (found from its own file),
// the application folder above it, and the line of the pointer file "Project.rar" that names the
// project folder. Every module that works out these folders builds on the same three steps.

#include <string>

namespace trelmo::services {

// The folder of the module that holds `address`, as CKQFile::GetDirectory gives it (ending in
// "//"). When `override` is not empty, that folder in the same form instead (tests point a module
// at a scratch installation).
std::string moduleFolderOf(const void* address, const std::string& override);

// The folder that holds the module folder, ending in "/".
std::string applicationFolderOf(const std::string& moduleFolder);

// The first line of "Project.rar" in the application folder, without its line end (read again on
// every call); empty when the file is missing or its first line is empty.
std::string projectPointerLine(const std::string& applicationFolder);

} // namespace trelmo::services
