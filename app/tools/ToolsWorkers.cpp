/*
 * Pairs each tool command name with the function run for it and hands the whole table to a worker
 * registry in one call. The eight kqpb entries each build a fresh CBlkAlign and run it with their
 * mode number, 1 to 8.
 */
#include "app/tools/ToolsWorkers.h"

#include "app/tools/CBlkAlign.h"
#include "app/tools/CleaningCommands.h"
#include "app/tools/DrawingCutOut.h"
#include "app/tools/ObjectColouring.h"
#include "app/tools/OutlineGrouping.h"
#include "app/tools/PropertyMatch.h"
#include "app/tools/ZeroElevation.h"

#include "app/core/WorkerRegistry.h"

namespace {

// KQcTXT shares the key of KQclearTZTXT. The alignment commands differ only in their mode.
const BoundWorker kToolsWorkers[] = {
    {"KQSBL", &KQSBL},
    {"KQSZDS", &KQSZDS},
    {"KQclearTZTXT", &KQclearTZTXT},
    {"KQcATT", &KQcATT},
    {"KQcBATT", &KQcBATT},
    {"KQQLBZ", &KQQLBZ},
    {"KQTXQG", &KQTXQG},
    {"kqpb1", [] { CBlkAlign().Run(1); }},
    {"kqpb2", [] { CBlkAlign().Run(2); }},
    {"kqpb3", [] { CBlkAlign().Run(3); }},
    {"kqpb4", [] { CBlkAlign().Run(4); }},
    {"kqpb5", [] { CBlkAlign().Run(5); }},
    {"kqpb6", [] { CBlkAlign().Run(6); }},
    {"kqpb7", [] { CBlkAlign().Run(7); }},
    {"kqpb8", [] { CBlkAlign().Run(8); }},
    {"KQCRblk", &KQCRblk},
    {"KQZCLEAR", &KQZCLEAR},
    {"kqmc", &kqmc},
};

} // namespace

void bindToolsWorkers(WorkerRegistry& registry) {
    // A command added to kToolsWorkers is bound through this call with no further change here.
    registry.bind(kToolsWorkers);
}
