// The faults tests arm in the database's operations (an object open, an entity append, a drawing
// write, an entity's world draw as it is measured or drawn), disarmed by the host's reset before anything
// else is reset: modules unload and drawings close through those operations.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "shared/HostServices.h"

namespace cad {

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "injected faults",
    .order = 5,
    .reset =
        [] {
            for (OpenMode mode : {OpenMode::ForRead, OpenMode::ForWrite, OpenMode::ForNotify})
                Database::openFault(mode).failAt(0);
            Database::allocationFault().failAt(0);
            BlockTableRecord::appendFault().failAt(0);
            GraphicsRecorder::measureFault().failAt(0);
            GraphicsRecorder::drawFault().failAt(0);
            DrawingFileWriter::failNextWriteAt(0);
        },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
