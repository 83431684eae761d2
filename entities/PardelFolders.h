#pragma once
// The module's folders: its own folder, the application folder above it and the project folder the
// application folder's pointer names.

#include <string>

// The folder of the module's own file, ending in "//".
std::string FCPathArx();
// The application folder, which holds the module's folder; ends in "/".
std::string FCPathApp();
// The project folder: the application folder followed by the first line of its "Project.rar",
// ending in "/". The application folder itself when the pointer is missing, its first line empty,
// or the line names a folder outside the application folder (an absolute path or one that climbs
// out with ".."; refused with a message on the command line).
std::string FCPathPrj();
// Makes FCPathArx answer with this folder instead of the module's own (tests run against a scratch
// installation); an empty text gives the module's own folder back.
void FCOverrideModuleFolder(const std::string& folder);
