#include "app/tools/ToolsWorkers.h"

#include "app/tools/CleaningCommands.h"
#include "app/tools/ObjectColouring.h"

#include "app/core/WorkerRegistry.h"

namespace {

struct ToolsWorker {
    const char* key;
    CommandWorker worker;
};

// KQcTXT shares the key of KQclearTZTXT.
const ToolsWorker kToolsWorkers[] = {
    {"KQSBL", &KQSBL},   {"KQSZDS", &KQSZDS},   {"KQclearTZTXT", &KQclearTZTXT},
    {"KQcATT", &KQcATT}, {"KQcBATT", &KQcBATT}, {"KQQLBZ", &KQQLBZ},
};

} // namespace

void bindToolsWorkers(WorkerRegistry& registry) {
    for (const ToolsWorker& bound : kToolsWorkers)
        registry.bind(bound.key, bound.worker);
}
