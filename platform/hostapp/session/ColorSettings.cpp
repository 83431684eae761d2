/*
 * Keeps the host's colour settings in one function-local State. getCurrentColors copies them out
 * unless a test has marked them unavailable, and the registered reset puts back both the default
 * colours and the availability.
 */
#include "hostapp/session/ColorSettings.h"

#include "shared/HostServices.h"

namespace cad {

namespace {

struct State {
    ColorSettings settings;
    bool available = true;
};

State& state() {
    static State current;
    return current;
}

} // namespace

bool getCurrentColors(ColorSettings& settings) {
    if (!state().available)
        return false;
    settings = state().settings;
    return true;
}

void setCurrentColors(const ColorSettings& settings) {
    state().settings = settings;
}

void setCurrentColorsAvailable(bool available) {
    state().available = available;
}

namespace {

// Reset restores the default colours and makes them available again; there is nothing to snapshot.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "colour settings",
    .order = 48,
    .reset = [] { state() = State{}; },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
