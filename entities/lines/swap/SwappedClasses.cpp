#include "entities/lines/swap/SwappedClasses.h"

#include "entities/lines/swap/EquipmentSwap.h"
#include "entities/lines/swap/LineSwap.h"

namespace pardel {

namespace {

template <SwappedLine kind> cad::ObjectId swapOutLine(cad::ObjectId entity) {
    return SwapOutLine(kind, entity);
}

template <SwappedLine kind> cad::ObjectId restoreLine(cad::ObjectId reference) {
    return RestoreLine(kind, reference);
}

template <SwappedLine kind> SwappedClass line(const char* dxfName) {
    return {dxfName, markOf(kind), &swapOutLine<kind>, &restoreLine<kind>};
}

} // namespace

std::span<const SwappedClass> swappedClasses() {
    static const SwappedClass classes[] = {
        {"KQNINSERT", kEquipmentMark, &SwapOutEquipment, &RestoreEquipment},
        line<SwappedLine::Tray>("FCQJLINE"),
        line<SwappedLine::Broadcast>("FCPASLINE"),
        line<SwappedLine::Leader>("FNCLEADER"),
        line<SwappedLine::Connection>("KQGPLINE"),
    };
    return classes;
}

} // namespace pardel
