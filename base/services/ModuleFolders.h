#pragma once
// The folders of an installation as a module sees them: its own folder (found from its own file),
// the application folder above it, and the project folder that the pointer file "Project.rar"
// names. Every module that works out these folders builds on the same three steps.

#include <string>

namespace trelmo::services {

// The folder of the module that holds `address`, as CKQFile::GetDirectory gives it (ending in
// "//"). When `override` is not empty, that folder in the same form instead (tests point a module
// at a scratch installation).
std::string moduleFolderOf(const void* address, const std::string& override);

// The folder that holds the module folder, ending in "/".
std::string applicationFolderOf(const std::string& moduleFolder);

// The project folder that the first line of "Project.rar" in the application folder names
// (read again whenever the file changed), below the application folder and ending in "/"; the application
// folder itself when the file is missing or its first line is empty. A line that is absolute or
// climbs out with ".." would put the project's files outside the installation: it is refused with
// a message on the command line (once while the pointer keeps that line) and the application folder
// is used.
std::string projectFolderOf(const std::string& applicationFolder);

} // namespace trelmo::services
