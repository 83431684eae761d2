#pragma once
// The workers the counting folder binds: the count-frame commands KQCUSE and KQCRECT, KQCSHOW,
// qaz, KQBLKSAME, KQBLKEXPORT and KQCCFG, and the counting palette's ShowCTool and kqfcdraw.

class WorkerRegistry;

void bindCountingWorkers(WorkerRegistry& registry);
