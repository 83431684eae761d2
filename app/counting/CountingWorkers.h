#pragma once
// The workers the counting folder binds: KQCCFG.

class WorkerRegistry;

void bindCountingWorkers(WorkerRegistry& registry);
