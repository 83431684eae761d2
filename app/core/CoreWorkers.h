#pragma once
// The workers the core folder binds: the command entries whose whole behaviour is their own
// (kqtest, kqfcout and DRAWQJ), kqrestl, kqsetxdata, and the commands whose workers Pardel exports.

class WorkerRegistry;

void bindCoreWorkers(WorkerRegistry& registry);
