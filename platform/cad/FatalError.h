#pragma once
// The host's fatal error: a fault the host cannot go on from (two modules claiming one class name)
// stops the process with a message. Tests put a hook of their own in its place to see it happen.

#include <string>

namespace cad {

using FatalHook = void (*)(const std::string& message);

// Reports the fault through the hook. The default hook prints the message on the standard error
// stream and stops the process; a test's hook may return, and the caller then refuses what it did.
void fatalError(const std::string& message);
// Puts a hook in place (null restores the default); returns the one it replaces.
FatalHook setFatalHook(FatalHook hook);

} // namespace cad
