#pragma once
// The workers the connect folder binds: the connection commands kqconnpl, kqconnbl, kqconnbbl,
// kqconnbbbpl and kqconnbbb, the tray connection kqDRAWCONN and kqcoline, and drawtest.

class WorkerRegistry;

void bindConnectWorkers(WorkerRegistry& registry);
