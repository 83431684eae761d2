#include "app/counting/CountingWorkers.h"

#include "app/counting/CountConfigDialog.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kCountingWorkers[] = {
    {"KQCCFG", [] { kqccfg(); }},
};

} // namespace

void bindCountingWorkers(WorkerRegistry& registry) {
    registry.bind(kCountingWorkers);
}
