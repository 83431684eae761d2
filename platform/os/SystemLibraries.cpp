/*
 * Gives fixed answers for the system version and for library loading, which never succeeds.
 */
#include "os/SystemLibraries.h"

namespace os {

SystemVersion systemVersion() {
    return {5, 1};
}

SystemLibrary loadSystemLibrary(std::string_view) {
    return nullptr;
}

} // namespace os
