/*
 * Holds the process-wide automatic-tray switch, on at start, behind a getter and setter.
 */
#include "app/core/AutoTray.h"

namespace {

bool autoTray = true;

} // namespace

bool IsAutoTray() {
    return autoTray;
}

void SetAutoTray(bool on) {
    autoTray = on;
}
