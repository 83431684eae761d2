#pragma once
// The workers the sheets folder binds: the frame commands KQCRTK, kqtkBat and kqtknum, the
// catalogue KQTKML, the batch plotting KQPLOT and KQPLOTline, and the frame attribute editor the
// double-click filter reaches.

class WorkerRegistry;

void bindSheetsWorkers(WorkerRegistry& registry);
