#pragma once
// The workers the exports folder binds: kqg2excel.

class WorkerRegistry;

void bindExportsWorkers(WorkerRegistry& registry);
