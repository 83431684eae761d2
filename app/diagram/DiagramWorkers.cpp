/*
 * Binds the diagram folder's command names to their workers: one table of name and function pairs,
 * handed whole to the worker registry.
 */
#include "app/diagram/DiagramWorkers.h"

#include "app/diagram/FCDLGPDSCfg.h"
#include "app/diagram/PdsCommands.h"

#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kDiagramWorkers[] = {
    {"KQGRID2PDS", &kqgrid2pds}, {"kqPDS2GRID", &kqpds2grid}, {"kqpdsup", &kqpdsup},
    {"kqdrrrr", &kqdrrrr},       {"kqdwwww", &kqdwwww},       {"kqtjCFG", &runWiringTableDialog},
};

} // namespace

void bindDiagramWorkers(WorkerRegistry& registry) {
    registry.bind(kDiagramWorkers);
}
