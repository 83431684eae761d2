#pragma once
// The workers the core folder binds: the command entries whose whole behaviour is their own
// (kqtest, kqfcout, kqtjrbb, kqtjCFG, DRAWQJ and the number-line entries kqdrawFyc, kqdrawFycE,
// kqdrawRyc, the last four reaching later workers through the registry's slots), kqrestl,
// kqsetxdata, and the commands whose workers Pardel exports.

class WorkerRegistry;

void bindCoreWorkers(WorkerRegistry& registry);
