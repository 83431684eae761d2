/*
 * Registers KQSYSPSET and kqroomnumtool with the worker registry, and CloseRoomPalette as a
 * shutdown step.
 */
#include "app/rooms/RoomsWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/rooms/CRoomNumTool.h"

namespace {

const BoundWorker kRoomsWorkers[] = {
    {"KQSYSPSET", &kqsyspset},
    {"kqroomnumtool", &kqroomnumtool},
};

} // namespace

void bindRoomsWorkers(WorkerRegistry& registry) {
    registry.bind(kRoomsWorkers);
    registry.atShutDown(&CloseRoomPalette);
}
