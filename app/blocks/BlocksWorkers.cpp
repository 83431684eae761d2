#include "app/blocks/BlocksWorkers.h"

#include "app/blocks/BlockPalette.h"
#include "app/blocks/BlockPlacement.h"
#include "app/core/WorkerRegistry.h"

namespace {

const BoundWorker kBlocksWorkers[] = {
    {"ShowBLK", &ShowBLK},
    {"kqinstrblk", &kqinstrblk},
    {"kqmoveblk", &kqmoveblk},
    {"kqcifmovq", &kqcifmovq},
};

} // namespace

void bindBlocksWorkers(WorkerRegistry& registry) {
    registry.bind(kBlocksWorkers);
    registry.atShutDown(&CloseBlockPalette);
}
