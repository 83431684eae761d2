#pragma once
// The workers the sheets folder binds: the frame commands KQCRTK, kqtkBat and kqtknum, the
// catalogue KQTKML and the batch plotting KQPLOT and KQPLOTline.

class WorkerRegistry;

void bindSheetsWorkers(WorkerRegistry& registry);
