/*
 * Binds each command name to its function through a fixed table, and registers the palette's
 * teardown to run when the module shuts down.
 */
#include "app/blocks/BlocksWorkers.h"

#include "app/blocks/BlockAnalysis.h"
#include "app/blocks/BlockPalette.h"
#include "app/blocks/BlockPictures.h"
#include "app/blocks/BlockPlacement.h"
#include "app/blocks/BlockReplacement.h"
#include "app/blocks/DLGBMPOUT.h"
#include "app/blocks/DLGZARADODI.h"
#include "app/core/WorkerRegistry.h"

namespace {

// Each entry pairs the name the registry exposes with the function it calls.
const BoundWorker kBlocksWorkers[] = {
    {"ShowBLK", &ShowBLK}, {"kqinstrblk", &kqinstrblk}, {"kqmoveblk", &kqmoveblk}, {"kqcifmovq", &kqcifmovq},
    {"KQBICON", &KQBICON}, {"kqmakebmp", &kqmakebmp},   {"FMOutBmp", &FMOutBmp},   {"FCMOutBmp", &FCMOutBmp},
    {"lblk", &lblk},       {"ZARADODI", &ZARADODI},
};

} // namespace

void bindBlocksWorkers(WorkerRegistry& registry) {
    registry.bind(kBlocksWorkers);
    // This ensures the palette set is destroyed when the module shuts down.
    registry.atShutDown(&CloseBlockPalette);
}
