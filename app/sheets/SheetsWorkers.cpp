#include "app/sheets/SheetsWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/sheets/KQPlot.h"

namespace {

const BoundWorker kSheetsWorkers[] = {
    {"KQPLOT", &RunPlot},
    {"KQPLOTline", &RunPlotLine},
};

} // namespace

void bindSheetsWorkers(WorkerRegistry& registry) {
    registry.bind(kSheetsWorkers);
}
