#pragma once
// The workers the diagram folder binds: the wiring-table dialog that kqtjCFG runs.

class WorkerRegistry;

void bindDiagramWorkers(WorkerRegistry& registry);
