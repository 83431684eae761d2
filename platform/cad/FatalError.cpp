#include "cad/FatalError.h"

#include "shared/HostServices.h"

#include <cstdio>
#include <cstdlib>

namespace cad {

namespace {

void stopProcess(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

FatalHook& currentHook() {
    static FatalHook hook = &stopProcess;
    return hook;
}

} // namespace

void fatalError(const std::string& message) {
    currentHook()(message);
}

FatalHook setFatalHook(FatalHook hook) {
    FatalHook previous = currentHook();
    currentHook() = hook ? hook : &stopProcess;
    return previous;
}

namespace {

// Reset last, so a test's own hook still hears what the other resets do.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "fatal error hook",
    .order = 120,
    .reset = [] { setFatalHook(nullptr); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
