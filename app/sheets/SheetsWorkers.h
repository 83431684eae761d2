#pragma once
// The workers the sheets folder binds: the batch plotting KQPLOT and KQPLOTline.

class WorkerRegistry;

void bindSheetsWorkers(WorkerRegistry& registry);
