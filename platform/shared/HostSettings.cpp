/*
 * Returns the single settings object, built on first use, and registers a reset at order 70 that
 * empties both folders and restores the standard plot installation.
 */
#include "shared/HostSettings.h"

#include "shared/HostServices.h"

namespace shared {

HostSettings& HostSettings::instance() {
    static HostSettings settings;
    return settings;
}

namespace {

[[maybe_unused]] const bool kRegistered = registerHostService({
    .name = "host settings",
    .order = 70,
    .reset =
        [] {
            HostSettings::instance().setModuleFolder({});
            HostSettings::instance().setOutputFolder({});
            HostSettings::instance().setPlotInstallation(standardPlotInstallation());
        },
    .snapshot = noSnapshot,
});

} // namespace

} // namespace shared
