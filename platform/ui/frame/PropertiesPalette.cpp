/*
 * Keeps one process-wide flag for whether the Properties palette shows; showing sets it silently,
 * closing clears it and prints a transcript line only when it was set, and the host-service reset
 * clears it without printing.
 */
#include "ui/frame/PropertiesPalette.h"

#include "shared/CommandLine.h"
#include "shared/HostServices.h"

namespace ui {

namespace {

bool& shown() {
    static bool palette = false;
    return palette;
}

} // namespace

bool isPropertiesPaletteShown() {
    return shown();
}

void showPropertiesPalette() {
    shown() = true;
}

bool closePropertiesPalette() {
    if (!shown())
        return false;
    shown() = false;
    shared::CommandLine::instance().print("\n[properties palette closed]");
    return true;
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "properties palette",
    .order = 109,
    .reset = [] { shown() = false; },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
