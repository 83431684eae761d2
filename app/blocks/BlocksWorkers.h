#pragma once
// The workers the blocks folder binds: ShowBLK and kqinstrblk (the block palette), kqmoveblk and
// kqcifmovq (wall placement); and the shut-down step that destroys the palette.

class WorkerRegistry;

void bindBlocksWorkers(WorkerRegistry& registry);
