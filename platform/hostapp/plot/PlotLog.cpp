/*
 * Keeps one process-wide plot log, created on first use and never destroyed, and registers it as a
 * host service whose reset empties it.
 */
#include "hostapp/plot/PlotLog.h"

#include "shared/HostServices.h"

namespace cad {

PlotLog& PlotLog::instance() {
    static PlotLog* log = new PlotLog;
    return *log;
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "plot log",
    .order = 80,
    .reset = [] { PlotLog::instance().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
