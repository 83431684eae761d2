#include "ui/DragDrop.h"

#include "shared/HostServices.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"

namespace ui {

namespace {

std::vector<DragRecord>& log() {
    static std::vector<DragRecord> records;
    return records;
}

} // namespace

DropEffect DataSource::doDragDrop(unsigned allowedEffects) {
    Message release;
    const bool released = peekMessage(release, nullptr, WmLButtonUp, WmLButtonUp, true);
    log().push_back({m_data, allowedEffects, released});
    // The loop held the mouse while it ran; it lets it go as it ends.
    releaseCapture();
    return DropEffectNone;
}

const std::vector<DragRecord>& dragLog() {
    return log();
}

void clearDragLog() {
    log().clear();
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "drags",
    .order = 103,
    .reset = clearDragLog,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
