#include "app/counting/CountingWorkers.h"

#include "app/counting/CBlkCount.h"
#include "app/counting/CountCommands.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kCountingWorkers[] = {
    {"KQCUSE", &kqcuse},
    {"KQCRECT", &kqcrect},
    {"KQCSHOW", [] { CBlkCount().ShowCount(); }},
    {"qaz", [] { CBlkCount().CountToDatabase(); }},
    {"KQBLKSAME", [] { CBlkCount().FindSameBlocks(); }},
    {"KQBLKEXPORT", [] { CBlkCount().ExplodeToConfigured(); }},
};

} // namespace

void bindCountingWorkers(WorkerRegistry& registry) {
    registry.bind(kCountingWorkers);
    registry.editCountFrame = &CBlkCount::EditFrame;
}
