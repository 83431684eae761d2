/*
 * Maps each tray-statistics command name to a worker that builds a fresh CTrayCount for that one
 * call, so no networks or records carry over from one command to the next.
 */
#include "app/networks/NetworksWorkers.h"

#include "app/networks/CTrayCount.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kNetworksWorkers[] = {
    {"kqtjmake", [] { CTrayCount().CheckNetwork(); }},
    {"kqtjbbb", [] { CTrayCount().CountEachBlock(); }},
    {"kqtjbb", [] { CTrayCount().CountBlockGroup(); }},
    {"kqtjbcb", [] { CTrayCount().CountBlockCables(); }},
    {"kqtjLP", [] { CTrayCount().CountByDrawnLine(); }},
    {"kqtjLL", [] { CTrayCount().CountLines(); }},
    {"kqtjrbb", [] { CTrayCount(); }},
};

} // namespace

void bindNetworksWorkers(WorkerRegistry& registry) {
    registry.bind(kNetworksWorkers);
}
