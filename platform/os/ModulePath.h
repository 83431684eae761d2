#pragma once
// Where loaded modules live: the file of a module handle (as the module loader hands them out) and
// the module that holds a given address, so a module can find its own file.

#include <string>

namespace os {

// The absolute path of the module's file as it was loaded, links in it kept (a module folder that
// links to modules kept elsewhere stays the folder it was given as); for a null handle, the program's
// own file. Empty when the handle names no loaded module.
std::string moduleFilePath(void* module);

// A handle of the loaded module whose code or data holds the address (the program's: null), valid
// while that module stays loaded.
void* moduleContaining(const void* address);

} // namespace os
