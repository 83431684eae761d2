#pragma once
// The workers the numbering folder binds: the number-line commands kqdrawRoom, kqdrawFCB, kqdrawFB,
// kqdrawFBE, kqdrawRect, kqdrawFdel, kqdrawRdel, kqdrawFadd, kqdrawRadd and kqdrawCR, the entries
// kqdrawFyc, kqdrawFycE and kqdrawRyc that extend the number line preselected, and the report KQCBE.

class WorkerRegistry;

void bindNumberingWorkers(WorkerRegistry& registry);
