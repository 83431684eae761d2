#pragma once
// The workers the networks folder binds: the tray statistics commands kqtjmake, kqtjbbb, kqtjbb,
// kqtjbcb, kqtjLP and kqtjLL, and the statistics object kqtjrbb builds and destroys.

class WorkerRegistry;

void bindNetworksWorkers(WorkerRegistry& registry);
