#pragma once
// Double-clicking a cable tray opens its settings dialog on the segment under the pick, with the
// document locked and the tray open for write; the tray redraws after OK.

#include "hostapp/editor/DoubleClickEdit.h"

class AcDbQJDoubleClickEdit : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d pickPoint) override;
    void finishEdit() override {}

    // Made and attached to the tray's class at start-up; detached and destroyed at unload.
    static void attach();
    static void detach();
};
