/*
 * Hands the registry a fixed table pairing each command name with its function, so both export
 * commands can be called by name.
 */
#include "app/exports/ExportsWorkers.h"

#include "app/exports/TableToExcel.h"
#include "app/exports/TextsToWord.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kExportsWorkers[] = {
    {"KQT2WORD", &KQT2WORD},
    {"kqg2excel", &kqg2excel},
};

} // namespace

void bindExportsWorkers(WorkerRegistry& registry) {
    registry.bind(kExportsWorkers);
}
