#pragma once
// The workers the layers folder binds: the layer visibility and lock commands and KQMLayCFG.

class WorkerRegistry;

void bindLayersWorkers(WorkerRegistry& registry);
