#include "ui/controls/Cursor.h"

#include "os/Resources.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ui {

namespace {

Cursor& current() {
    static Cursor cursor{{}, IdcArrow};
    return cursor;
}

Point& position() {
    static Point point;
    return point;
}

} // namespace

Cursor loadCursor(int resourceId) {
    os::ResourceModule& module = os::currentResourceModule();
    if (module.find(os::kCursorResource, resourceId) == nullptr)
        return {};
    return {module.name(), resourceId};
}

Cursor loadSystemCursor(int id) {
    static constexpr std::array kKnown{IdcArrow, IdcIBeam, IdcWait, IdcCross, IdcSizeAll, IdcNo, IdcHand};
    if (std::ranges::find(kKnown, id) == kKnown.end())
        return {};
    return {{}, id};
}

Cursor setCursor(const Cursor& cursor) {
    return std::exchange(current(), cursor);
}

const Cursor& currentCursor() {
    return current();
}

Point cursorPos() {
    return position();
}

void setCursorPos(Point screenPoint) {
    position() = screenPoint;
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "mouse cursor",
    .order = 107,
    .reset =
        [] {
            current() = Cursor{{}, IdcArrow};
            position() = {};
        },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
