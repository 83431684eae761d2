#pragma once
// The host platform's own libraries, loaded by name at run time (`LoadLibrary`), and the version of
// the system they belong to (`GetVersionEx`). None of them exists here: every load fails, so code
// that uses a library only when it loads (the visual styles of a custom-drawn control) takes its
// plain way. The version is that of the system the modules were made for.

#include <string_view>

namespace os {

struct SystemVersion {
    int major = 0;
    int minor = 0;
};

// The host platform's version: 5.1.
SystemVersion systemVersion();

// An opaque handle of a loaded system library; null for none.
using SystemLibrary = const void*;

// Always null: the host platform's system libraries do not exist on this machine.
SystemLibrary loadSystemLibrary(std::string_view name);

} // namespace os
