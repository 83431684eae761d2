/*
 * Binds each counting command name to the function it runs and closes the palette at shutdown.
 */
#include "app/counting/CountingWorkers.h"

#include "app/counting/CBlkCount.h"
#include "app/counting/CountCommands.h"
#include "app/counting/CountConfigDialog.h"
#include "app/counting/CountPalette.h"

#include "app/core/WorkerRegistry.h"

namespace {

// Each lambda builds a new CBlkCount, so no count state carries over from one command to the next.
const BoundWorker kCountingWorkers[] = {
    {"KQCCFG", [] { kqccfg(); }},
    {"KQCUSE", &kqcuse},
    {"KQCRECT", &kqcrect},
    {"KQCSHOW", [] { CBlkCount().ShowCount(); }},
    {"qaz", [] { CBlkCount().CountToDatabase(); }},
    {"KQBLKSAME", [] { CBlkCount().FindSameBlocks(); }},
    {"KQBLKEXPORT", [] { CBlkCount().ExplodeToConfigured(); }},
    {"ShowCTool", &ShowCTool},
    {"kqfcdraw", &kqfcdraw},
};

} // namespace

void bindCountingWorkers(WorkerRegistry& registry) {
    registry.bind(kCountingWorkers);
    registry.atShutDown(&CloseCountPalette);
}
