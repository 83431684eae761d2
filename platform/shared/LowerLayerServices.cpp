// The process-wide state of geom and os that tests change, registered from here since those layers
// lie below the registry of host services: the fixed clock, the registry's folder, the global
// tolerance, automation and the fixed login name go back to where a fresh process has them.

#include "geom/Tolerance.h"
#include "os/Automation.h"
#include "os/Clock.h"
#include "os/Registry.h"
#include "os/UserAccount.h"
#include "shared/HostServices.h"

namespace shared {

namespace {

[[maybe_unused]] const bool kClockRegistered = registerHostService({
    .name = "fixed clock",
    .order = 71,
    .reset = &os::Clock::release,
    .snapshot = noSnapshot,
});

[[maybe_unused]] const bool kRegistryRegistered = registerHostService({
    .name = "registry folder",
    .order = 72,
    .reset = [] { os::setRegistryFolder({}); },
    .snapshot = noSnapshot,
});

[[maybe_unused]] const bool kToleranceRegistered = registerHostService({
    .name = "geometric tolerance",
    .order = 73,
    .reset = [] { geom::Tolerance::global() = geom::Tolerance{}; },
    .snapshot = noSnapshot,
});

[[maybe_unused]] const bool kAutomationRegistered = registerHostService({
    .name = "automation",
    .order = 74,
    .reset = &os::resetAutomation,
    .snapshot = noSnapshot,
});

[[maybe_unused]] const bool kLoginNameRegistered = registerHostService({
    .name = "fixed login name",
    .order = 75,
    .reset = &os::UserAccount::release,
    .snapshot = noSnapshot,
});

} // namespace

} // namespace shared
