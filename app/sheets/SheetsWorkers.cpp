/*
 * Binds each sheets command name to the function that runs it. kqtknum builds a fresh CTKNumber on
 * every run.
 */
#include "app/sheets/SheetsWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/sheets/CKQTKZJ.h"
#include "app/sheets/CTKNumber.h"
#include "app/sheets/DLGTKBAT.h"
#include "app/sheets/DLGTKML.h"
#include "app/sheets/KQPlot.h"

namespace {

const BoundWorker kSheetsWorkers[] = {
    {"KQCRTK", &RunTKCreate},    {"kqtkBat", &RunTKBat}, {"kqtknum", [] { CTKNumber().Run(); }},
    {"KQTKML", &RunTKCatalogue}, {"KQPLOT", &RunPlot},   {"KQPLOTline", &RunPlotLine},
};

} // namespace

void bindSheetsWorkers(WorkerRegistry& registry) {
    registry.bind(kSheetsWorkers);
}
