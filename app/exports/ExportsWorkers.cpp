#include "app/exports/ExportsWorkers.h"

#include "app/exports/TableToExcel.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kExportsWorkers[] = {
    {"kqg2excel", &kqg2excel},
};

} // namespace

void bindExportsWorkers(WorkerRegistry& registry) {
    registry.bind(kExportsWorkers);
}
