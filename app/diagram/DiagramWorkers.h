#pragma once
// The workers the diagram folder binds: the cabling diagram's commands KQGRID2PDS, kqPDS2GRID,
// kqpdsup, kqdrrrr and kqdwwww, and kqtjCFG, the wiring-table dialog.

class WorkerRegistry;

void bindDiagramWorkers(WorkerRegistry& registry);
