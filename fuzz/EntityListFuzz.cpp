// Changing an object from an entity list: the bytes as a chain (see FuzzSupport.h) after a -1 item
// naming the object the first byte picks, on a fresh drawing of every basic kind.

#include "FuzzSupport.h"
#include "KindsDrawing.h"

#include "cad/entities/EntityListAccess.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::KindsDrawing drawing;
    cad::ResBufPtr list(cad::newRb(cad::dxf::kEntityName));
    list->resval.rlname = drawing.objects[data[0] % drawing.objects.size()];
    list->rbnext = fuzz::decodeChain({data + 1, size - 1}, drawing.objects);
    (void)cad::modifyFromEntityList(list.get());
    return 0;
}
