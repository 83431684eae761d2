#pragma once
// The workers the networks folder binds: the tray statistics commands kqtjmake, kqtjbbb, kqtjbb,
// kqtjbcb, kqtjLP and kqtjLL, and kqtjrbb, which builds the statistics object and destroys it again.

class WorkerRegistry;

void bindNetworksWorkers(WorkerRegistry& registry);
