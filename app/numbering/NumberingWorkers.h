#pragma once
// The workers the numbering folder binds: the number-line commands kqdrawRoom, kqdrawFCB, kqdrawFB,
// kqdrawFBE, kqdrawRect, kqdrawFdel, kqdrawRdel, kqdrawFadd, kqdrawRadd and kqdrawCR, the report
// KQCBE, and the core's number-line slots that kqdrawFyc, kqdrawFycE and kqdrawRyc reach.

class WorkerRegistry;

void bindNumberingWorkers(WorkerRegistry& registry);
