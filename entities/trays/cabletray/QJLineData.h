#pragma once
// The command record of the cable-tray commands and its workers: drawing a tray route (continuing
// or splitting trays it meets), converting lines and polylines into trays, copying one segment's
// settings onto others, and inserting vertices where a tray touches itself. The application
// constructs one per command, fills the layer, calls one worker and destroys it.

#include "cad/ObjectId.h"

#include <string>

// The extended-data flag on every tray the workers make.
inline constexpr const char* kTrayXData = "KQLINEM";

class QJLineData {
public:
    // Set by the workers to the tray they created or extended.
    cad::ObjectId m_id;
    // The layer new trays are put on.
    std::string m_layer;

    // Draws a tray route interactively.
    void draw();
    // Converts picked lines and lightweight polylines into trays; the sources are erased.
    void pline2qj();
    // Copies one segment's settings onto picked segments of trays.
    void qj2qj();
    // Inserts vertices where the tray comes back within half the tray width of one of its segments.
    void changemyswline(cad::ObjectId tray);
    // Exported, does nothing.
    void upalllinedata() {}

private:
    // Appends the new tray, tags it and stores its id; deletes it when it cannot be appended.
    cad::ObjectId appendTray(class FCQJLine* tray);
};
