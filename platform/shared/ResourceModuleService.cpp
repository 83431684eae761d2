// The current-resource-module stack of the os layer, which lies below the registry of host services
// and so is registered from here: a module that pushes its resources must pop them again.

#include "os/Resources.h"
#include "shared/HostServices.h"

#include <string>

namespace shared {

namespace {

[[maybe_unused]] const bool kRegistered = registerHostService({
    .name = "resource modules",
    .order = 95,
    .reset = nothingToReset,
    .snapshot =
        [](ServiceSnapshot& lines) {
            lines["resource modules"].push_back("depth " + std::to_string(os::resourceStackDepth()));
            lines["resource modules"].push_back("current " + os::currentResourceModule().name());
        },
});

} // namespace

} // namespace shared
