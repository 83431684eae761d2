// How the platform's own dimension kind, which DXF names DIMENSION as well, reads a DIMENSION
// record.

#include "cad/BlockDrawnEntity.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/entities/AlignedDimension.h"

namespace cad {

// A record that gives a dimension type (group 70), as every other writer's does, is another
// program's dimension with the block of its graphics.
Status AlignedDimension::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    const ResBufPtr run = readDxfRun(filer);
    filer.rewind(start);
    for (const ResBuf* item = run.get(); item; item = item->rbnext)
        if (item->restype == 70) {
            filer.readAs(BlockDrawnEntity::desc());
            return Status::Ok;
        }
    return BasicEntity::dxfInFields(filer);
}

} // namespace cad
