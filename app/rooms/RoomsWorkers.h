#pragma once
// The workers the rooms folder binds: KQSYSPSET (the room palette) and kqroomnumtool (the choice of
// its button pressed last), and the palette's shut-down step.

class WorkerRegistry;

void bindRoomsWorkers(WorkerRegistry& registry);
