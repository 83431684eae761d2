#pragma once
// The workers the blocks folder binds: ShowBLK and kqinstrblk (the block palette), kqmoveblk and
// kqcifmovq (wall placement); KQBICON, kqmakebmp and FMOutBmp (block pictures);
// FCMOutBmp (with zblkfc) and lblk (block analysis and replacement); and the shut-down step that
// destroys the palette.

class WorkerRegistry;

void bindBlocksWorkers(WorkerRegistry& registry);
