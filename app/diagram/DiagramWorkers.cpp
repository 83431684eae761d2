#include "app/diagram/DiagramWorkers.h"

#include "app/diagram/FCDLGPDSCfg.h"

#include "app/core/WorkerRegistry.h"

void bindDiagramWorkers(WorkerRegistry& registry) {
    registry.runWiringTableDialog = &runWiringTableDialog;
}
