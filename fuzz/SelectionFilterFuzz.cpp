// Selection filter lists: the bytes as a chain (see FuzzSupport.h) read as a filter and tested
// against one entity of every basic kind.

#include "FuzzSupport.h"
#include "KindsDrawing.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/selection/SelectionFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::KindsDrawing drawing; // only read, so it can serve every input
    const cad::ResBufPtr chain(fuzz::decodeChain({data, size}, drawing.objects));
    const std::optional<cad::SelectionFilter> filter = cad::SelectionFilter::fromChain(chain.get());
    if (!filter)
        return 0;
    for (cad::ObjectId id : drawing.entities)
        if (cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead); entity)
            (void)filter->accepts(*entity);
    return 0;
}
