#pragma once
// The workers the counting folder binds: the count-frame commands KQCUSE and KQCRECT, KQCSHOW,
// qaz, KQBLKSAME and KQBLKEXPORT, and the count-frame editor the double-click filter calls.

class WorkerRegistry;

void bindCountingWorkers(WorkerRegistry& registry);
