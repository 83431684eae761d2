#include "app/tools/ToolsWorkers.h"

#include "app/tools/CleaningCommands.h"
#include "app/tools/ObjectColouring.h"

#include "app/core/WorkerRegistry.h"

namespace {

// KQcTXT shares the key of KQclearTZTXT.
const BoundWorker kToolsWorkers[] = {
    {"KQSBL", &KQSBL},   {"KQSZDS", &KQSZDS},   {"KQclearTZTXT", &KQclearTZTXT},
    {"KQcATT", &KQcATT}, {"KQcBATT", &KQcBATT}, {"KQQLBZ", &KQQLBZ},
};

} // namespace

void bindToolsWorkers(WorkerRegistry& registry) {
    registry.bind(kToolsWorkers);
}
