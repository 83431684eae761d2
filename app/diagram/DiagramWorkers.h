#pragma once
// The workers the diagram folder binds: the cabling diagram's commands KQGRID2PDS, kqPDS2GRID,
// kqpdsup, kqdrrrr and kqdwwww, and the wiring-table dialog that kqtjCFG runs.

class WorkerRegistry;

void bindDiagramWorkers(WorkerRegistry& registry);
