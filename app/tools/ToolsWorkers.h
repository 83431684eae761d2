#pragma once
// The workers the tools folder binds: the cleaning commands and KQSZDS.

class WorkerRegistry;

void bindToolsWorkers(WorkerRegistry& registry);
