#pragma once
// The workers the exports folder binds: KQT2WORD and kqg2excel.

class WorkerRegistry;

void bindExportsWorkers(WorkerRegistry& registry);
