#pragma once
// The workers the tools folder binds: the cleaning commands, KQSZDS, the block alignment, the
// outline grouping, the cut-out KQTXQG, KQZCLEAR and kqmc.

class WorkerRegistry;

void bindToolsWorkers(WorkerRegistry& registry);
