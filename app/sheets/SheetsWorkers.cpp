#include "app/sheets/SheetsWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/sheets/CKQTKZJ.h"

namespace {

const BoundWorker kSheetsWorkers[] = {
    {"KQCRTK", &RunTKCreate},
};

} // namespace

void bindSheetsWorkers(WorkerRegistry& registry) {
    registry.bind(kSheetsWorkers);
}
